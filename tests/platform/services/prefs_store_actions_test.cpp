// The saved-state store under the faults of real machines that concern whole actions and whole
// files: a kill inside an action of several sets, two processes opening a new store together,
// a damaged page in a large store, an empty file, and files that are not files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "platform/services/prefs_store.h"
#include "platform/services/test_support.h"
#include "reliability/files.h"

namespace zd {
namespace {

using test::damaged_copies;
using test::LogCapture;
using test::read_file;
using test::TempDir;
using test::write_file;
namespace fs = std::filesystem;

// What a second process reading the file would see right now.
std::optional<int> on_disk(const fs::path& dir, const std::string& key) {
    sqlite3* db = nullptr;
    const auto file = dir / PrefsStore::kFileName;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

TEST(PrefsStoreActions, ATransactionReachesTheFileInOneWriteWhenTheOutermostEnds) {
    TempDir dir;
    auto store = PrefsStore::open(dir.path);
    store->set_int("total_coins", 500);
    {
        PrefsStore::Transaction purchase(*store);
        store->set_int("total_coins", 200);
        {
            PrefsStore::Transaction inner(*store);
            store->set_int("weapons_unlocked_3", 1);
        }
        EXPECT_EQ(store->get_int("total_coins"), 200) << "reads see the action at once";
        EXPECT_EQ(store->get_int("weapons_unlocked_3"), 1);
        EXPECT_EQ(on_disk(dir.path, "total_coins"), 500) << "nothing written before the end";
        EXPECT_EQ(on_disk(dir.path, "weapons_unlocked_3"), std::nullopt);
    }
    EXPECT_EQ(on_disk(dir.path, "total_coins"), 200);
    EXPECT_EQ(on_disk(dir.path, "weapons_unlocked_3"), 1);
    store.reset();
    EXPECT_EQ(PrefsStore::open(dir.path)->get_int("weapons_unlocked_3"), 1);
}

// A child buys again and again (coins down, one more car) until it is killed at a random
// moment; whatever the moment, the coins spent and the cars got agree.
TEST(PrefsStoreActions, AKillNeverSplitsAnAction) {
    std::mt19937 random(5);
    for (int kill = 0; kill < 12; ++kill) {
        TempDir dir;
        int opened[2];
        ASSERT_EQ(pipe(opened), 0);
        const pid_t child = fork();
        if (child == 0) {
            auto store = PrefsStore::open(dir.path);
            for (int bought = 1;; ++bought) {
                {
                    PrefsStore::Transaction purchase(*store);
                    store->set_int("total_coins", 100000 - 10 * bought);
                    store->set_string("last_purchase", "car " + std::to_string(bought));
                    store->set_int("cars_bought", bought);
                }
                if (bought == 1 && write(opened[1], "o", 1) != 1) _exit(1);
            }
        }
        char c;
        ASSERT_EQ(read(opened[0], &c, 1), 1);
        close(opened[0]);
        close(opened[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        auto store = PrefsStore::open(dir.path);
        const int bought = store->get_int("cars_bought");
        EXPECT_GE(bought, 1) << kill;
        EXPECT_EQ(store->get_int("total_coins"), 100000 - 10 * bought) << kill;
        EXPECT_EQ(store->get_string("last_purchase"), "car " + std::to_string(bought)) << kill;
    }
}

// Two processes opening the same new folder at the same moment both get a working store;
// neither takes the other's fresh table for damage.
TEST(PrefsStoreActions, TwoProcessesCreatingTheStoreTogetherBothKeepTheirValues) {
    for (int round = 0; round < 12; ++round) {
        TempDir dir;
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (int n = 0; n < 2; ++n) {
            children[n] = fork();
            if (children[n] == 0) {
                close(go[1]);
                char c;
                if (read(go[0], &c, 1) != 0) _exit(3);  // both start when the pipe closes
                LogCapture quiet;
                auto store = PrefsStore::open(dir.path);
                store->set_int("copy_" + std::to_string(n), n + 1);
                _exit(store->persistent() ? 0 : 1);
            }
        }
        close(go[0]);
        close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        EXPECT_TRUE(damaged_copies(dir.path).empty()) << "round " << round;
        auto store = PrefsStore::open(dir.path);
        EXPECT_EQ(store->get_int("copy_0"), 1) << "round " << round;
        EXPECT_EQ(store->get_int("copy_1"), 2) << "round " << round;
    }
}

// Overwrites the cell pointers of the table leaf page nearest the middle of the file.
void damage_one_leaf_page(const fs::path& file) {
    std::string bytes = read_file(file);
    const std::size_t page = 4096, pages = bytes.size() / page;
    for (std::size_t n = pages / 2; n < pages; ++n) {
        if (static_cast<unsigned char>(bytes[n * page]) != 0x0d) continue;  // table leaf
        for (std::size_t i = 8; i < 64; ++i) bytes[n * page + i] = '\xff';
        write_file(file, bytes);
        return;
    }
    FAIL() << "no table leaf page found";
}

TEST(PrefsStoreActions, SalvageKeepsEveryRowOutsideTheDamagedPage) {
    TempDir dir;
    constexpr int kValues = 2000;
    {
        auto store = PrefsStore::open(dir.path);
        PrefsStore::Transaction all(*store);
        for (int i = 0; i < kValues; ++i)
            store->set_string("key_" + std::to_string(i), "value " + std::to_string(i * 7));
    }
    ASSERT_FALSE(fs::exists(dir.path / "prefs.sqlite-wal")) << "closing checkpoints";
    damage_one_leaf_page(dir.path / PrefsStore::kFileName);
    LogCapture log;
    auto store = PrefsStore::open(dir.path);
    EXPECT_EQ(damaged_copies(dir.path).size(), 1u);
    const auto kept = store->all();
    // A leaf of this store holds well under a hundred rows.
    EXPECT_GT(kept.size(), kValues - 100u);
    EXPECT_LT(kept.size(), std::size_t(kValues));
    for (const auto& [key, value] : kept)
        EXPECT_EQ(value.s, "value " + std::to_string(std::stoi(key.substr(4)) * 7)) << key;
}

TEST(PrefsStoreActions, AnEmptyFileIsReportedOnce) {
    TempDir dir;
    write_file(dir.path / PrefsStore::kFileName, "");
    LogCapture log;
    auto store = PrefsStore::open(dir.path);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(log.count("is empty (0 bytes)"), 1);
    store->set_int("total_coins", 10);
    store.reset();
    LogCapture again;
    EXPECT_EQ(PrefsStore::open(dir.path)->get_int("total_coins"), 10);
    EXPECT_EQ(again.count("Saved state"), 0);
}

// A FIFO would block the open forever and a folder cannot be opened: either is named, left as
// it is, and the run goes on in memory.
TEST(PrefsStoreActions, WhatIsNotAFileIsRefusedAtOnce) {
    for (const char* kind : {"fifo", "folder"}) {
        TempDir dir;
        const auto file = dir.path / PrefsStore::kFileName;
        if (kind == std::string("fifo"))
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else
            fs::create_directory(file);
        auto opened = std::async(std::launch::async, [&] {
            LogCapture log;
            auto store = PrefsStore::open(dir.path);
            store->set_int("total_coins", 5);
            return std::pair{store->persistent(), log.count("not a regular file")};
        });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << kind << ": the open hangs";
            std::_Exit(1);  // the thread cannot be stopped
        }
        const auto [persistent, reported] = opened.get();
        EXPECT_FALSE(persistent) << kind;
        EXPECT_EQ(reported, 1) << kind;
        EXPECT_TRUE(damaged_copies(dir.path).empty()) << kind;
        EXPECT_TRUE(fs::exists(file)) << kind;
    }
}

}  // namespace
}  // namespace zd
