# The commands a player or developer types. Everything else is CMake's job.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DZD_WERROR=ON
endif

.PHONY: all deps configure build run test bench soak fuzz clean install

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-game $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@scripts/run-bench $(BUILD)

# PREFIX/bin/zendrift finds its assets in PREFIX/share/zendrift/assets; DESTDIR stages a package.
PREFIX ?= /usr/local
DESTDIR ?=
install: build
	install -Dm755 $(BUILD)/src/app/zendrift $(DESTDIR)$(PREFIX)/bin/zendrift
	rm -rf $(DESTDIR)$(PREFIX)/share/zendrift/assets
	mkdir -p $(DESTDIR)$(PREFIX)/share/zendrift
	cp -R assets $(DESTDIR)$(PREFIX)/share/zendrift/assets
	install -Dm755 tools/analytics-report/analytics-report \
		$(DESTDIR)$(PREFIX)/share/zendrift/tools/analytics-report/analytics-report
	install -Dm644 assets/desktop/zendrift.desktop \
		$(DESTDIR)$(PREFIX)/share/applications/zendrift.desktop
	install -Dm644 assets/desktop/zendrift.png \
		$(DESTDIR)$(PREFIX)/share/icons/hicolor/256x256/apps/zendrift.png

fuzz: build
	@scripts/fuzz --build $(BUILD)

soak: deps
	@nice scripts/soak --build $(BUILD) --jobs $(JOBS)

clean:
	rm -rf $(BUILD)
