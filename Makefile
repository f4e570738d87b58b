# The commands a player or developer types. Everything else is CMake's job.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DZD_WERROR=ON
endif

.PHONY: all deps configure build run test bench soak fuzz clean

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

fuzz: build
	@scripts/fuzz --build $(BUILD)

soak: deps
	@nice scripts/soak --build $(BUILD) --jobs $(JOBS)

clean:
	rm -rf $(BUILD)
