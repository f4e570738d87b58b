// The real game on a data folder that fails it: read-only, on a full disk, or holding a
// damaged saved state. Each fault is reported once, saved progress is never lost, and the game
// goes on.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>

#include "reliability/logged_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A file system mounted for one test and taken away after it.
class Mount {
public:
    // False when this process may not mount (only root may).
    bool tmpfs(const fs::path& at, const char* options) {
        return done(::mount("tmpfs", at.c_str(), "tmpfs", 0, options), at);
    }
    bool read_only(const fs::path& at) {
        constexpr unsigned long kReadOnly = MS_REMOUNT | MS_BIND | MS_RDONLY;
        return done(::mount(at.c_str(), at.c_str(), nullptr, MS_BIND, nullptr), at) &&
               ::mount(nullptr, at.c_str(), nullptr, kReadOnly, nullptr) == 0;
    }
    ~Mount() {
        if (!at_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
    }

private:
    bool done(int rc, const fs::path& at) {
        if (rc == 0) at_ = at;
        return rc == 0;
    }
    fs::path at_;
};

// A row of a table of cases, named in test names and failure messages.
struct NamedCase {
    const char* name;
};
std::ostream& operator<<(std::ostream& os, const NamedCase& c) {
    return os << c.name;
}
constexpr auto by_name = [](const auto& info) { return std::string(info.param.name); };

class DataDirFaults : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_temp_dir("zd_faults");
        data_ = dir_ / "data";
        fs::create_directories(data_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(data_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<LoggedGame> start(const std::string& run) {
        return std::make_unique<LoggedGame>(data_, dir_ / (run + ".stderr"));
    }

    // A run that saves progress and quits.
    void save_progress(const std::function<void(DriverProcess&)>& sets) {
        auto game = start("saving");
        sets(game->driver());
        ASSERT_EQ(game->driver().wait(), 0) << game->reported();
    }

    static void set_int(DriverProcess& d, const std::string& key, int value) {
        d.ok({{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    static json get(DriverProcess& d, const std::string& key) {
        return d.ok({{"cmd", "prefs_get"}, {"key", key}});
    }

    // The game keeps working: scenes load, frames run, a purchase is taken and reads back.
    static void plays_on(DriverProcess& d) {
        d.ok({{"cmd", "load"}, {"scene", "main_menu"}});
        d.ok({{"cmd", "step"}, {"seconds", 2}});
        set_int(d, "total_coins", 99);
        EXPECT_EQ(get(d, "total_coins")["value"], 99);
    }

    // Lines the game logged since the last call (the driver records them as they come).
    static std::vector<std::string> new_log_lines(DriverProcess& d) {
        std::vector<std::string> lines;
        const json answer = d.ok({{"cmd", "records"}, {"kind", "log"}, {"clear", true}});
        for (const auto& item : answer["items"])
            lines.push_back(item["level"].get<std::string>() + ": " +
                            item["text"].get<std::string>());
        return lines;
    }

    // Every problem is told once: no warning or error line of a run repeats.
    static void no_repeated_reports(const std::string& reported) {
        std::set<std::string> seen;
        for (const auto& line : lines_with(reported, "] ")) {
            if (!line.starts_with("[warning]") && !line.starts_with("[error]")) continue;
            EXPECT_TRUE(seen.insert(line).second) << "reported twice: " << line;
        }
    }

    fs::path dir_, data_;
};

// ---- a read-only data folder ----------------------------------------------------------------

struct ReadOnlyCase : NamedCase {
    bool saved_before;
};

class ReadOnlyDataDir : public DataDirFaults, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyDataDir, IsReportedOnceAndTheGameGoesOnWithTheSavedProgress) {
    if (GetParam().saved_before) {
        save_progress([](DriverProcess& d) {
            set_int(d, "total_coins", 1234);
            set_int(d, "levels_unlocked", 3);
        });
    }
    Mount mount;
    if (geteuid() == 0) {
        // Permissions do not stop root: a read-only file system does.
        if (!mount.read_only(data_)) GTEST_SKIP() << "cannot mount a read-only folder here";
    } else {
        fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec);
    }

    auto game = start("read-only");
    DriverProcess& d = game->driver();
    if (GetParam().saved_before) {
        EXPECT_EQ(get(d, "total_coins")["value"], 1234);
        EXPECT_EQ(get(d, "levels_unlocked")["value"], 3);
    }
    plays_on(d);
    EXPECT_EQ(d.wait(), 0);
    const std::string reported = game->reported();
    const auto reports = lines_with(reported, kStoreReport);
    ASSERT_EQ(reports.size(), 1u) << reported;
    EXPECT_NE(reports[0].find("memory"), std::string::npos) << reports[0];
    no_repeated_reports(reported);
    EXPECT_EQ(fs::exists(data_ / "prefs.sqlite"), GetParam().saved_before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyDataDir,
                         testing::Values(ReadOnlyCase{{"Empty"}, false},
                                         ReadOnlyCase{{"WithSavedProgress"}, true}),
                         by_name);

// ---- a full disk ----------------------------------------------------------------------------

struct FullDiskCase : NamedCase {
    bool tmpfs;  // else the game runs under a file size limit
};

class FullDisk : public DataDirFaults, public testing::WithParamInterface<FullDiskCase> {
protected:
    // Starts the game where its files cannot grow for long; null when that cannot be set up.
    std::unique_ptr<LoggedGame> start_cramped(Mount& mount) {
        if (GetParam().tmpfs) {
            if (!mount.tmpfs(data_, "size=2m")) return nullptr;
            return start("full");
        }
        // The limit is inherited by the game, and SIGXFSZ as the shell leaves it (ending the
        // process): the game must turn the signal off itself. The test keeps neither.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit cramped{256 * 1024, saved.rlim_max};
        auto old_handler = signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &cramped);
        auto game = start("full");
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, old_handler);
        return game;
    }

    // Takes the tmpfs but for room for a few more values, so that some sets still succeed.
    void fill_disk() {
        if (!GetParam().tmpfs) return;
        struct statvfs disk {};
        ASSERT_EQ(statvfs(data_.c_str(), &disk), 0);
        const auto room = static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
        std::ofstream ballast(data_ / "ballast", std::ios::binary);
        const std::string block(4096, 'b');
        for (std::uintmax_t n = 0; n + 48 * 1024 < room; n += block.size())
            ballast.write(block.data(), block.size());
    }
};

TEST_P(FullDisk, IsReportedOnceAndWhatWasSavedBeforeStays) {
    Mount mount;
    auto game = start_cramped(mount);
    if (!game) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    DriverProcess& d = game->driver();
    set_int(d, "total_coins", 500);
    set_int(d, "levels_unlocked", 4);
    fill_disk();

    // Values of a few kilobytes each until the store says it cannot write any more.
    const std::string blob(2048, 'z');
    auto set_blob = [&](int n) {
        d.ok({{"cmd", "prefs_set"},
              {"key", "blob_" + std::to_string(n)},
              {"type", "string"},
              {"value", blob + std::to_string(n)}});
    };
    std::vector<std::string> log;
    int failed_at = -1;
    for (int n = 0; n < 2000 && failed_at < 0; ++n) {
        set_blob(n);
        for (const auto& line : new_log_lines(d)) {
            log.push_back(line);
            if (line.find(kStoreReport) != std::string::npos) failed_at = n;
        }
    }
    ASSERT_GE(failed_at, 0) << "the store never failed to write";
    ASSERT_GT(failed_at, 0) << "no room was left for the sets whose survival is checked";
    for (int n = failed_at + 1; n <= failed_at + 10; ++n) set_blob(n);
    EXPECT_EQ(get(d, "blob_" + std::to_string(failed_at + 10))["value"],
              blob + std::to_string(failed_at + 10))
        << "a set after the failure was not kept for the run";
    plays_on(d);
    for (const auto& line : new_log_lines(d)) log.push_back(line);
    EXPECT_EQ(d.wait(), 0);
    int store_lines = 0;
    for (const auto& line : log) store_lines += line.find(kStoreReport) != std::string::npos;
    EXPECT_EQ(store_lines, 1);
    no_repeated_reports(game->reported());

    fs::remove(data_ / "ballast");
    auto again = start("after");
    DriverProcess& a = again->driver();
    EXPECT_EQ(get(a, "total_coins")["value"], 500);
    EXPECT_EQ(get(a, "levels_unlocked")["value"], 4);
    for (int n = 0; n < failed_at; ++n)
        ASSERT_EQ(get(a, "blob_" + std::to_string(n))["value"], blob + std::to_string(n)) << n;
    EXPECT_EQ(a.wait(), 0);
    EXPECT_TRUE(lines_with(again->reported(), kStoreReport).empty()) << again->reported();
    EXPECT_TRUE(damaged_copies(data_).empty());
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDisk,
                         testing::Values(FullDiskCase{{"FullTmpfs"}, true},
                                         FullDiskCase{{"FileSizeLimit"}, false}),
                         by_name);

// ---- a damaged saved state ------------------------------------------------------------------

struct DamageCase : NamedCase {
    std::function<void(const fs::path& file)> apply;
};

class DamagedStore : public DataDirFaults, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideUnchangedReportedAndAFreshStoreWorks) {
    save_progress([](DriverProcess& d) {
        for (int n = 0; n < 200; ++n) {
            d.ok({{"cmd", "prefs_set"},
                  {"key", "key_" + std::to_string(n)},
                  {"type", "string"},
                  {"value", std::string(100, 'k')}});
        }
        set_int(d, "total_coins", 777);
    });
    const fs::path file = data_ / "prefs.sqlite";
    GetParam().apply(file);
    const std::string damaged = read_whole_file(file);

    auto game = start("damaged");
    DriverProcess& d = game->driver();
    // A fresh store holds what still read from the damaged one, unchanged.
    const json kept = d.ok({{"cmd", "prefs_all"}})["prefs"];
    for (const auto& [key, value] : kept.items()) {
        if (key == "total_coins") {
            EXPECT_EQ(value["value"], 777);
        } else if (key.starts_with("key_")) {
            EXPECT_EQ(value["value"], std::string(100, 'k')) << key;
        }
    }
    plays_on(d);
    EXPECT_EQ(d.wait(), 0);
    const auto copies = damaged_copies(data_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(read_whole_file(copies[0]) == damaged) << "the damaged file was changed";
    const auto reports = lines_with(game->reported(), kStoreReport);
    ASSERT_EQ(reports.size(), 1u) << game->reported();
    EXPECT_NE(reports[0].find(copies[0].filename().string()), std::string::npos)
        << "the report does not say where the file went: " << reports[0];

    auto again = start("again");
    EXPECT_EQ(get(again->driver(), "total_coins")["value"], 99);
    EXPECT_EQ(again->driver().wait(), 0);
    EXPECT_TRUE(lines_with(again->reported(), kStoreReport).empty()) << again->reported();
    EXPECT_EQ(damaged_copies(data_), copies);
}

void overwrite_with_text(const fs::path& file) {
    std::ofstream(file, std::ios::trunc) << std::string(20000, '#') << "not a saved state";
}
void cut_in_half(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStore,
                         testing::Values(DamageCase{{"NotADatabase"}, overwrite_with_text},
                                         DamageCase{{"CutInHalf"}, cut_in_half}),
                         by_name);

}  // namespace
}  // namespace zd::test
