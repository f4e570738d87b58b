// The game as a process among others: two copies on one data folder, the signals a desktop
// or a shell sends, and command lines that ask for what does not exist.

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "platform/base/child_process.h"
#include "reliability/logged_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class GameProcess : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_temp_dir("zd_process");
        data_ = dir_ / "data";
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<LoggedGame> start(const std::string& run) {
        return std::make_unique<LoggedGame>(data_, dir_ / (run + ".stderr"));
    }
    static void set_int(DriverProcess& d, const std::string& key, int value) {
        d.ok({{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    static json value_of(DriverProcess& d, const std::string& key) {
        return d.ok({{"cmd", "prefs_get"}, {"key", key}})["value"];
    }

    fs::path dir_, data_;
};

constexpr const char* kAnotherCopy = "another copy of the game is using";

TEST_F(GameProcess, ASecondCopyShowsTheProgressButNeverWritesOverIt) {
    auto first = start("first");
    set_int(first->driver(), "total_coins", 700);
    auto second = start("second");
    DriverProcess& s = second->driver();
    EXPECT_EQ(value_of(s, "total_coins"), 700);
    EXPECT_EQ(lines_with(second->reported(), kAnotherCopy).size(), 1u) << second->reported();
    EXPECT_TRUE(lines_with(first->reported(), kAnotherCopy).empty());

    // The second copy plays on with its changes in memory; the first goes on saving.
    s.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    set_int(s, "total_coins", 5);
    EXPECT_EQ(value_of(s, "total_coins"), 5);
    set_int(first->driver(), "levels_unlocked", 6);
    EXPECT_EQ(s.wait(), 0);
    EXPECT_EQ(first->driver().wait(), 0);

    auto after = start("after");
    EXPECT_EQ(value_of(after->driver(), "total_coins"), 700);
    EXPECT_EQ(value_of(after->driver(), "levels_unlocked"), 6);
    EXPECT_TRUE(lines_with(after->reported(), "Saved state").empty()) << after->reported();
    EXPECT_TRUE(damaged_copies(data_).empty());
}

// Started at the same moment on an empty folder: one copy owns the store, the other says so,
// and nothing is taken for damage.
TEST_F(GameProcess, TwoCopiesStartedTogetherOnAnEmptyFolderLoseNothing) {
    for (int round = 0; round < 3; ++round) {
        fs::remove_all(data_);
        fs::create_directories(data_);
        // The second starts while the first is still opening its store.
        std::unique_ptr<LoggedGame> games[2] = {start("a" + std::to_string(round)),
                                                start("b" + std::to_string(round))};
        int owners = 0;
        for (int n = 0; n < 2; ++n) {
            set_int(games[n]->driver(), "copy_" + std::to_string(n), n + 1);
            const bool owner = lines_with(games[n]->reported(), kAnotherCopy).empty();
            owners += owner;
            if (owner) set_int(games[n]->driver(), "owner", n + 1);
        }
        EXPECT_EQ(owners, 1) << "round " << round;
        int owner = 0;
        for (auto& game : games) EXPECT_EQ(game->driver().wait(), 0);
        auto after = start("after" + std::to_string(round));
        owner = value_of(after->driver(), "owner").get<int>();
        ASSERT_TRUE(owner == 1 || owner == 2) << "round " << round;
        EXPECT_EQ(value_of(after->driver(), "copy_" + std::to_string(owner - 1)), owner);
        EXPECT_TRUE(damaged_copies(data_).empty()) << "round " << round;
        EXPECT_TRUE(lines_with(after->reported(), "Saved state").empty()) << after->reported();
    }
}

// In a window the second copy says so in its title, sends no analytics batch twice (its queue is
// its own and gone when it quits), and SIGTERM ends it as quitting does.
TEST_F(GameProcess, ASecondCopyInAWindowSaysSoAndEndsCleanlyOnTerm) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    auto first = start("first");
    set_int(first->driver(), "total_coins", 700);
    const fs::path titled = dir_ / "titled.txt", status = dir_ / "status.txt";
    const std::string script =
        "XDG_CONFIG_HOME=" + (dir_ / "config").string() + " " +
        DriverProcess::executable().string() + " --skip-boot --resolution 1024x768 --data-dir " +
        data_.string() + " & pid=$!; "
        "for i in $(seq 150); do xdotool search --name \"saves nothing\" > /dev/null 2>&1 && "
        "{ echo yes > " + titled.string() + "; break; }; sleep 0.1; done; sleep 2; "
        "kill -TERM $pid; wait $pid; echo $? > " + status.string();
    const std::string command = "cd / && TMPDIR=" + dir_.string() + " timeout -s TERM 60 xvfb-run -a -s '-screen 0 1280x800x24' sh -c '" +
                                script + "' > /dev/null 2>&1";
    (void)!std::system(command.c_str());
    EXPECT_TRUE(fs::exists(titled)) << "the window's title never said that this copy saves nothing";
    EXPECT_EQ(read_whole_file(status), "0\n");
    for (const auto& entry : fs::directory_iterator(data_ / "analytics"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("queue-")) << entry.path();
    EXPECT_EQ(value_of(first->driver(), "total_coins"), 700);
    set_int(first->driver(), "total_coins", 701);  // the first copy still owns the store
    EXPECT_EQ(first->driver().wait(), 0);
}

// A purchase on the car screen spends the coins and records the car in one transaction, so
// that no kill can land between the two.
TEST_F(GameProcess, ACarPurchaseIsOneWrite) {
    auto game = start("purchase");
    DriverProcess& d = game->driver();
    const std::string cars = "Canvas/Weapon_Selection/";
    set_int(d, "total_coins", 100000);
    d.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    d.ok({{"cmd", "step"}, {"seconds", 1}});
    d.ok({{"cmd", "click"}, {"path", "Canvas/LanguagesPanel/Language1"}});
    d.ok({{"cmd", "click"}, {"path", "Canvas/MainPanel/CarsButton"}});
    d.ok({{"cmd", "click"}, {"path", cars + "Pick3"}});
    const int before = wal_commits(data_);
    ASSERT_GT(before, 0);
    d.ok({{"cmd", "click"}, {"path", cars + "Car3/Locked/Buy"}});
    EXPECT_EQ(value_of(d, "weapons_unlocked_3"), 1);
    EXPECT_EQ(value_of(d, "weapon_sel_1"), 3);
    EXPECT_LT(value_of(d, "total_coins").get<int>(), 100000);
    EXPECT_EQ(wal_commits(data_), before + 1);
}

// SIGTERM and SIGINT end a driven run and a headless run as quitting does: status 0, and what
// was set is there on the next start.
TEST_F(GameProcess, TermAndIntEndHeadlessRunsCleanly) {
    for (int signal_number : {SIGTERM, SIGINT}) {
        auto game = start("driven");
        set_int(game->driver(), "total_coins", 40 + signal_number);
        game->driver().ok({{"cmd", "load"}, {"scene", "main_menu"}});
        ASSERT_GT(game->pid(), 1);
        ::kill(game->pid(), signal_number);
        EXPECT_EQ(game->driver().wait(), 0) << strsignal(signal_number);
        auto after = start("after");
        EXPECT_EQ(value_of(after->driver(), "total_coins"), 40 + signal_number);
        EXPECT_EQ(after->driver().wait(), 0);
    }
    ChildProcess headless({DriverProcess::executable().string(), "--headless", "--skip-boot",
                           "--data-dir", data_.string()});
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::kill(headless.pid(), SIGTERM);
    EXPECT_EQ(headless.wait(), 0);
}

// Level numbers out of range are refused at once with a message, never played forever or
// "won" on a level that does not exist.
TEST_F(GameProcess, AutoplayOfALevelThatDoesNotExistIsRefused) {
    struct Case {
        const char* level;
        const char* message;
    } cases[] = {
        {"0", "--autoplay needs a level number from 1"},
        {"2147483648", "--autoplay needs a level number from 1"},
        {"-3", "--autoplay needs a level number from 1"},
        {"9999", "there is no level 9999"},
    };
    for (const auto& c : cases) {
        const auto out = dir_ / "out.txt";
        const std::string command = "timeout 60 " + DriverProcess::executable().string() +
                                    " --headless --data-dir " + data_.string() + " --autoplay " +
                                    c.level + " > " + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.level;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.level;
        const std::string said = read_whole_file(out);
        EXPECT_NE(said.find(c.message), std::string::npos) << c.level << ": " << said;
        EXPECT_EQ(said.find("result: won"), std::string::npos) << c.level;
    }
}

}  // namespace
}  // namespace zd::test
