/*
 * Tests a typed key-value store backed by an SQLite file, by driving it through open, set, close
 * and reopen and comparing what comes back. Small helpers build typed values, write known rows or
 * run raw SQL, so that a test can prepare a file and see how opening it reacts. Cases that need a
 * kill, lost permissions or a file size limit run in a forked child, which reports over a pipe
 * because its assertions would not reach the parent. The tests close a store before they alter or
 * reopen its file, hence the inner blocks.
 */
#include "platform/services/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>

#include "platform/services/test_support.h"
#include "reliability/files.h"

// Every heap allocation of this test program is counted, so that a test can show that reads
// of numbers allocate nothing.
namespace {
// Atomic because operator new may run on several threads at once. The total also holds what the
// test framework allocates, so only the difference between two readings means anything.
std::atomic<long> g_allocations{0};
// Out of line, so that the compiler does not pair free() with the operator new it inlined.
[[gnu::noinline]] void release(void* p) noexcept {
    std::free(p);
}
}  // namespace
// Replaces the global operator new for the whole program. The default array and nothrow forms call
// this one, so they are counted too. The count needs no ordering with other memory, so a relaxed
// increment is enough.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken here for a lack of memory, so a request for
    // 0 bytes asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    release(p);
}
// Compilers may call this sized form when they know the size. It has to release memory just as the
// plain form does, because both receive blocks that came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}

namespace zd {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of PrefValue and outside the unnamed one.
void PrintTo(const PrefValue& v, std::ostream* os) {
    *os << pref_type_name(v.type) << ' ';
    if (v.type == PrefType::Int) *os << v.i;
    if (v.type == PrefType::Float) *os << v.f;
    // Cut to 40 characters, because one tested text is 100000 characters long and would flood the
    // failure message.
    if (v.type == PrefType::String) *os << '"' << v.s.substr(0, 40) << '"';
}

namespace {

using test::damaged_copies;
using test::LogCapture;
using test::read_file;
using test::TempDir;
using test::write_file;
namespace fs = std::filesystem;

PrefValue int_value(int i) {
    return {PrefType::Int, i};
}
PrefValue float_value(float f) {
    return {PrefType::Float, 0, f};
}
PrefValue text_value(std::string s) {
    return {PrefType::String, 0, 0, std::move(s)};
}

// Picks the typed setter from the value's own type, so that tables of mixed values can be written
// in one loop. A new PrefType needs a case here, otherwise its values would silently not be
// stored.
void set_value(PrefsStore& store, std::string_view key, const PrefValue& v) {
    switch (v.type) {
        case PrefType::Int:
            store.set_int(key, v.i);
            break;
        case PrefType::Float:
            store.set_float(key, v.f);
            break;
        case PrefType::String:
            store.set_string(key, v.s);
            break;
    }
}

// The n-th value of a run of sets, cycling through the three types.
PrefValue numbered_value(int n) {
    // For example, 3 gives the int 3, 4 gives the float 1.0 and 5 gives the text "value 5". The
    // value follows from n alone, so a parent process can recompute what its child wrote. Quarters
    // are exact in a float at these sizes, so they can be compared with ==.
    if (n % 3 == 0) return int_value(n);
    if (n % 3 == 1) return float_value(n * 0.25f);
    return text_value("value " + std::to_string(n));
}

// Runs statements on the file through plain SQLite, past the store. sqlite3_open creates the file
// if it is absent, which the cases that start from an empty folder need. A failed ASSERT leaves
// this function only, not the calling test.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The message is streamed only when the check fails, so the null pointer left by a successful
    // call is never printed.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    // The text was allocated by SQLite and must go back through sqlite3_free, which accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Writes key_0 to key_(count-1), each holding 100 times 'x'. The damaged-file test recognises
// surviving rows by exactly this key prefix and value, so both have to change together. The store
// is closed on return, so the caller may then cut or alter the file.
void write_store_with_values(const fs::path& dir, int count) {
    auto store = PrefsStore::open(dir);
    for (int i = 0; i < count; ++i) {
        store->set_string("key_" + std::to_string(i), std::string(100, 'x'));
    }
}

// Collects the failed checks of a child process.
struct Checks {
    std::string failures;
    void operator()(bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    }
};

// Runs `body` in a child process with the log captured and returns the checks that failed
// there ("" when all held). With `unprivileged` the child first becomes an ordinary user: the
// tests may run as root, whom file permissions do not stop.
std::string run_in_child(const std::function<void(Checks&, const LogCapture&)>& body,
                         bool unprivileged = false) {
    // The child writes to out[1] and the parent reads from out[0]. Each side closes the end it
    // does not use.
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        Checks check;
        // The group has to change first: after setuid the process no longer has the right to
        // change it. If either call fails, the body is not run, because its checks would mean
        // nothing with root's rights.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            check(false, "cannot become an ordinary user");
        } else {
            LogCapture log;
            body(check, log);
        }
        const std::string& report = check.failures;
        // write may accept only part of the report, so the loop goes on from the bytes already
        // sent.
        for (size_t done = 0; done < report.size();) {
            const ssize_t n = write(out[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += n;
        }
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // and keeps the child from returning into the test runner and running the remaining tests
        // a second time.
        _exit(0);
    }
    // Without this close the parent would itself keep the pipe's write end open, and the read loop
    // below would never see the end of the data.
    close(out[1]);
    std::string report;
    char buffer[512];
    // Reads to the end before waiting for the child: a report larger than the pipe's buffer would
    // block the child in write while the parent was blocked in waitpid.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash in the body leaves an empty report, which would look like success. The added text
    // makes the caller's comparison with "" fail.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child ended abnormally)";
    return report;
}

// Runs the same checks on a store with a file and on one in memory, so that both keep the same
// rules. Reading a key as another type gives that type's default and does not convert: the int 3
// in "count" reads as 0.0 and as "".
TEST(PrefsStore, AbsentKeysAndOtherTypesReadAsDefaults) {
    TempDir dir;
    std::vector<std::unique_ptr<PrefsStore>> stores;
    stores.push_back(PrefsStore::open(dir.path));
    stores.push_back(PrefsStore::in_memory());
    for (auto& store : stores) {
        EXPECT_EQ(store->get_int("total_coins"), 0);
        EXPECT_EQ(store->get_float("music_value"), 0.0f);
        EXPECT_EQ(store->get_string("which_country"), "");
        EXPECT_FALSE(store->has_key("total_coins"));
        EXPECT_EQ(store->entry("total_coins"), std::nullopt);
        EXPECT_TRUE(store->all().empty());

        store->set_int("count", 3);
        store->set_float("volume", 0.5f);
        store->set_string("name", "x");
        EXPECT_EQ(store->get_int("count"), 3);
        EXPECT_EQ(store->get_float("volume"), 0.5f);
        EXPECT_EQ(store->get_string("name"), "x");
        EXPECT_EQ(store->get_float("count"), 0.0f);
        EXPECT_EQ(store->get_string("count"), "");
        EXPECT_EQ(store->get_int("volume"), 0);
        EXPECT_EQ(store->get_int("name"), 0);
        EXPECT_EQ(store->get_int("Count"), 0) << "keys are case-sensitive";
        EXPECT_FALSE(store->has_key("Count"));
    }
    EXPECT_TRUE(stores[0]->persistent());
    EXPECT_FALSE(stores[1]->persistent());
}

// Writes extreme values, closes the store and compares whole entries, so that the type is checked
// along with the value. The NaN case passes only if PrefValue's equality counts a stored NaN as
// equal to the expected one. The text with a NUL is built with its length of 3, because a plain
// literal would end after "a".
TEST(PrefsStore, ValuesReadBackAfterReopen) {
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int_zero", int_value(0)},
        {"int_min", int_value(INT_MIN)},
        {"int_max", int_value(INT_MAX)},
        {"float_half", float_value(0.5f)},
        {"float_third", float_value(1.0f / 3.0f)},
        {"float_negative_zero", float_value(-0.0f)},
        {"float_max", float_value(FLT_MAX)},
        {"float_smallest", float_value(std::numeric_limits<float>::denorm_min())},
        {"float_infinity", float_value(-INFINITY)},
        {"float_nan", float_value(std::nanf(""))},
        {"text_empty", text_value("")},
        {"text_with_nul", text_value(std::string("a\0b", 3))},
        {"text_arabic", text_value("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7")},
        {"text_sql", text_value("it's \"quoted\"'); DROP TABLE prefs;--")},
        {"text_long", text_value(std::string(100000, 'x'))},
        {"", int_value(7)},
        {"Key", int_value(1)},
        {"key", int_value(2)},
        {"weapon_1_clipsize", int_value(3)},
    };
    TempDir dir;
    // None of these three folders exists, so opening the store has to create the whole chain.
    const fs::path data_dir = dir.path / "not" / "there" / "yet";
    {
        auto store = PrefsStore::open(data_dir);
        ASSERT_TRUE(store->persistent());
        for (const auto& [key, value] : cases) set_value(*store, key, value);
    }
    auto store = PrefsStore::open(data_dir);
    EXPECT_TRUE(store->persistent());
    for (const auto& [key, value] : cases) EXPECT_EQ(store->entry(key), value) << key;
    EXPECT_TRUE(store->has_key(""));

    auto all = store->all();
    ASSERT_EQ(all.size(), cases.size());
    // The order is by bytes: the empty key comes first, then "Key", since 'K' sorts before the
    // lowercase letters that start the other keys. An equal pair would pass this check, but the
    // size check above rules out extra rows.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    EXPECT_EQ(all.front().first, "");
    EXPECT_EQ(all[1].first, "Key");
}

// A race's coins and its best time reach the file together: another reader of the file sees
// neither before the change is over, and both after it (also after a reopen).
TEST(PrefsStore, ATransactionsSetsReachTheFileTogether) {
    TempDir dir;
    auto store = PrefsStore::open(dir.path);
    ASSERT_TRUE(store->persistent());
    store->set_int("total_coins", 10);
    const fs::path file = dir.path / PrefsStore::kFileName;
    // Reads the file afresh on each call, apart from the open store, and so sees only what is
    // committed. An unreadable file and an absent key both give nullopt.
    auto on_disk = [&](const char* key) {
        auto rows = PrefsDatabase::read_only(file);
        return rows && rows->count(key) ? std::optional<PrefValue>(rows->at(key)) : std::nullopt;
    };
    store->transaction([&] {
        store->set_int("total_coins", 460);
        // The inner call must not commit when it returns: the checks that follow it still find
        // neither change in the file. For total_coins the file goes from 10 straight to 460, at
        // the end of the outer call.
        store->transaction([&] { store->set_float("best_time_1", 19.59f); });  // joins the outer
        EXPECT_EQ(store->get_int("total_coins"), 460) << "reads see the change at once";
        EXPECT_EQ(on_disk("total_coins"), int_value(10)) << "the file still holds the old value";
        EXPECT_FALSE(on_disk("best_time_1"));
    });
    EXPECT_EQ(on_disk("total_coins"), int_value(460));
    EXPECT_EQ(on_disk("best_time_1"), float_value(19.59f));
    store.reset();
    auto reopened = PrefsStore::open(dir.path);
    EXPECT_EQ(reopened->get_int("total_coins"), 460);
    EXPECT_FLOAT_EQ(reopened->get_float("best_time_1"), 19.59f);
}

// A key holds one value of one type, so the later set wins even when the type differs. After the
// reopen two entries are left from four sets, which shows that the old types did not stay behind
// as rows of their own.
TEST(PrefsStore, SettingAnotherTypeReplacesTheType) {
    TempDir dir;
    {
        auto store = PrefsStore::open(dir.path);
        store->set_int("stars_value1", 5);
        store->set_string("stars_value1", "five");
        EXPECT_EQ(store->get_int("stars_value1"), 0);
        EXPECT_EQ(store->get_string("stars_value1"), "five");
        store->set_float("sen_value", 0.5f);
        store->set_int("sen_value", 1);
    }
    auto store = PrefsStore::open(dir.path);
    EXPECT_EQ(store->entry("stars_value1"), text_value("five"));
    EXPECT_EQ(store->entry("sen_value"), int_value(1));
    EXPECT_EQ(store->all().size(), 2u);
}

TEST(PrefsStore, ReadingPresentNumbersDoesNotAllocate) {
    TempDir dir;
    auto store = PrefsStore::open(dir.path);
    for (int i = 0; i < 200; ++i) {
        store->set_int("level_no_" + std::to_string(i) + "_fail_count", i);
    }
    store->set_float("music_value", 0.5f);
    // At 23 characters the key does not fit the small-string buffer of the common standard
    // libraries, so a lookup that built a std::string from it would allocate and be counted.
    const std::string_view key = "level_no_150_fail_count";

    const long before = g_allocations.load();
    long sum = 0;
    float volume = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        sum += store->get_int(key) + store->has_key(key);
        volume += store->get_float("music_value");
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Each round adds the stored 150 plus 1 for has_key, thus 151. The volume adds 0.5 each time,
    // which a float sums exactly to 500.
    EXPECT_EQ(sum, 151 * 1000);
    EXPECT_EQ(volume, 500.0f);
}

// The child sends a number only after the set for it has returned, so each number received stands
// for a value that must be in the file. The kill comes at an arbitrary point of a later set, with
// no chance to close the store.
TEST(PrefsStore, EveryAcknowledgedSetSurvivesSigkill) {
    TempDir dir;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(acks[0]);
        auto store = PrefsStore::open(dir.path);
        for (int n = 0;; ++n) {
            set_value(*store, "key_" + std::to_string(n), numbered_value(n));
            if (write(acks[1], &n, sizeof n) != sizeof n) _exit(1);
        }
    }
    // Together with the child's death this lets the second read loop end. A number is far smaller
    // than the pipe's atomic write limit, so it arrives whole or not at all.
    close(acks[1]);
    std::vector<int> acknowledged;
    int n;
    while (acknowledged.size() < 600 && read(acks[0], &n, sizeof n) == sizeof n) {
        acknowledged.push_back(n);
    }
    // Numbers still in the pipe after the kill were acknowledged as well, so they are drained and
    // checked too.
    kill(child, SIGKILL);
    while (read(acks[0], &n, sizeof n) == sizeof n) acknowledged.push_back(n);
    close(acks[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure that the kill ended the child, and not an early exit after a failed write.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(acknowledged.size(), 600u);

    auto store = PrefsStore::open(dir.path);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(damaged_copies(dir.path).empty());
    for (int key : acknowledged) {
        ASSERT_EQ(store->entry("key_" + std::to_string(key)), numbered_value(key)) << key;
    }
}

// One way to spoil a store file. apply receives the path inside an empty folder and has to create
// the file there itself.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class DamagedFile : public testing::TestWithParam<Damage> {};

// Opening a spoiled file must keep its exact bytes in a copy, log one error and go on with a store
// that persists. The second open proves that the replacement is sound: it finds the new value and
// makes no further copy.
TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreWorks) {
    TempDir dir;
    const fs::path file = dir.path / PrefsStore::kFileName;
    GetParam().apply(file);
    // Taken before the open, which moves the file away, so that the copy can be compared with it
    // byte for byte.
    const std::string original = read_file(file);
    LogCapture log;
    {
        auto store = PrefsStore::open(dir.path);
        EXPECT_TRUE(store->persistent());
        // What still reads is carried over, unchanged.
        for (const auto& [key, value] : store->all()) {
            EXPECT_TRUE(key.starts_with("key_")) << key;
            EXPECT_EQ(value, text_value(std::string(100, 'x'))) << key;
        }
        store->set_int("total_coins", 10);
    }
    const auto copies = damaged_copies(dir.path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(read_file(copies[0]) == original) << "the damaged file was changed";
    EXPECT_EQ(log.count("damaged"), 1);
    EXPECT_EQ(log.count("error: "), 1) << "one clear line";

    auto store = PrefsStore::open(dir.path);
    EXPECT_EQ(store->get_int("total_coins"), 10);
    EXPECT_EQ(damaged_copies(dir.path).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, DamagedFile,
    testing::Values(
        Damage{"garbage_bytes",
               [](const fs::path& file) {
                   // The fixed seed gives the same bytes on every run, so a failure can be
                   // repeated.
                   std::mt19937 random(7);
                   std::string bytes(8192, '\0');
                   for (char& c : bytes) c = static_cast<char>(random());
                   write_file(file, bytes);
               }},
        Damage{"text_file", [](const fs::path& file) { write_file(file, "coins=10\n"); }},
        Damage{"truncated_database",
               [](const fs::path& file) {
                   // The values alone take 300 * 100 = 30000 bytes, so half of the file still
                   // holds whole pages while others are gone.
                   write_store_with_values(file.parent_path(), 300);
                   fs::resize_file(file, fs::file_size(file) / 2);
               }},
        Damage{"cut_inside_the_header",
               [](const fs::path& file) {
                   write_store_with_values(file.parent_path(), 3);
                   // An SQLite header is 100 bytes long, so 60 bytes end inside it.
                   fs::resize_file(file, 60);
               }},
        Damage{"header_that_opens_read_only",
               [](const fs::path& file) {
                   write_store_with_values(file.parent_path(), 3);
                   std::string bytes = read_file(file);
                   bytes[18] = 3;  // a write version SQLite does not know
                   write_file(file, bytes);
               }},
        Damage{"another_programs_database",
               [](const fs::path& file) {
                   // A well-formed SQLite file without a prefs table, so the damage lies in the
                   // contents and not in the format.
                   run_sql(file, "CREATE TABLE scores (name TEXT, points INTEGER);");
               }},
        Damage{"prefs_table_of_another_shape",
               [](const fs::path& file) {
                   run_sql(file,
                           "CREATE TABLE prefs (name TEXT, data BLOB); PRAGMA user_version = 1;");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStore, DamagedFilesInARowAreAllKept) {
    TempDir dir;
    LogCapture log;
    const fs::path file = dir.path / PrefsStore::kFileName;
    // Each round overwrites the fresh store that the round before left under the same name. The
    // copies therefore need different names, or a later one would replace an earlier one.
    for (const char* garbage : {"first bad file", "second bad file", "third bad file"}) {
        write_file(file, garbage);
        EXPECT_TRUE(PrefsStore::open(dir.path)->persistent());
    }
    std::vector<std::string> kept;
    for (const auto& copy : damaged_copies(dir.path)) kept.push_back(read_file(copy));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
}

// The four inserted rows fail one by one: text under an int, an unknown type name, 5000000000
// above the int maximum of 2147483647, and a blob under a string. Bad rows alone do not make the
// file damaged, so no copy is made and the good row stays.
TEST(PrefsStore, RowsWithBadValuesAreSkippedAndTheRestIsKept) {
    TempDir dir;
    const fs::path file = dir.path / PrefsStore::kFileName;
    { PrefsStore::open(dir.path)->set_int("total_coins", 25); }
    run_sql(file,
            "INSERT INTO prefs VALUES ('text_in_int', 'int', 'ten'), ('odd_type', 'double', 1.5),"
            " ('too_big', 'int', 5000000000), ('blob_text', 'string', x'00ff');");
    LogCapture log;
    auto store = PrefsStore::open(dir.path);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->get_int("total_coins"), 25);
    EXPECT_EQ(store->all().size(), 1u);
    EXPECT_EQ(log.count("skipped 4 rows"), 1);
    EXPECT_TRUE(damaged_copies(dir.path).empty());
}

// Covers a folder without a file and one with saved values. Both stores go on in memory with one
// error line each, and the values set there never reach the disk: the saved 42 is still read
// afterwards, not 50.
TEST(PrefsStore, ReadOnlyFolderKeepsWorkingInMemory) {
    TempDir dir;
    const fs::path empty = dir.path / "empty";
    const fs::path saved = dir.path / "saved";
    fs::create_directory(empty);
    { PrefsStore::open(saved)->set_int("total_coins", 42); }
    for (const auto& folder : {empty, saved}) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    const std::string report = run_in_child(
        [&](Checks& check, const LogCapture& log) {
            auto fresh = PrefsStore::open(empty);
            check(!fresh->persistent(), "a store in a read-only folder claims to persist");
            fresh->set_int("total_coins", 10);
            check(fresh->get_int("total_coins") == 10, "a set in memory was lost");

            auto kept = PrefsStore::open(saved);
            check(!kept->persistent(), "a read-only file claims to persist");
            check(kept->get_int("total_coins") == 42, "the saved values were not read");
            kept->set_int("total_coins", 50);
            check(kept->get_int("total_coins") == 50, "a set over a saved value was lost");
            check(log.count("error: ") == 2, "expected one line per store");
        },
        true);
    EXPECT_EQ(report, "");
    EXPECT_FALSE(fs::exists(empty / PrefsStore::kFileName));
    EXPECT_EQ(PrefsStore::open(saved)->get_int("total_coins"), 42);
}

TEST(PrefsStore, UnreadableFileIsMovedAside) {
    TempDir dir;
    const fs::path folder = dir.path / "shared";
    fs::create_directory(folder);
    // Renaming a file needs write permission on its folder, not on the file. The open folder
    // therefore lets the child's ordinary user move a file that it may not read.
    fs::permissions(folder, fs::perms::all);
    write_store_with_values(folder, 3);
    const fs::path file = folder / PrefsStore::kFileName;
    const std::string original = read_file(file);
    fs::permissions(file, fs::perms::none);
    const std::string report = run_in_child(
        [&](Checks& check, const LogCapture& log) {
            auto store = PrefsStore::open(folder);
            check(store->persistent(), "no fresh store after moving the file aside");
            check(log.count("damaged") == 1, "the move was not logged");
        },
        true);
    EXPECT_EQ(report, "");
    const auto copies = damaged_copies(folder);
    ASSERT_EQ(copies.size(), 1u);
    // The moved file still has no permissions, so the parent grants itself read access before
    // comparing.
    fs::permissions(copies[0], fs::perms::owner_read);
    EXPECT_TRUE(read_file(copies[0]) == original) << "the unreadable file was changed";
}

TEST(PrefsStore, FullDiskKeepsWorkingInMemoryAndTheFileStaysSound) {
    TempDir dir;
    { PrefsStore::open(dir.path)->set_int("total_coins", 10); }
    const std::string report = run_in_child([&](Checks& check, const LogCapture& log) {
        auto store = PrefsStore::open(dir.path);
        check(store->persistent(), "the store did not open");
        // The default action of this signal ends the process. When it is ignored, a write past the
        // limit fails with an error that the store can handle. Signal and limit change only the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(8192, 'x');
        int n = 0;
        // Each value is a little over 8 KiB, so fewer than 32 fit in a file of 256 KiB, and the
        // bound of 1000 only stops a store that never notices the failure. n is raised once more
        // after the failing set, so n - 1 is the key whose write failed.
        for (; n < 1000 && store->persistent(); ++n) {
            store->set_string("blob_" + std::to_string(n), big + std::to_string(n));
        }
        check(!store->persistent(), "the writes never failed");
        check(store->get_string("blob_" + std::to_string(n - 1)) == big + std::to_string(n - 1),
              "the failed set was not kept in memory");
        store->set_int("total_coins", 99);
        check(store->get_int("total_coins") == 99, "a later set was lost");
        check(log.count("error: ") == 1, "expected exactly one log line");
    });
    EXPECT_EQ(report, "");
    auto store = PrefsStore::open(dir.path);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(damaged_copies(dir.path).empty());
    // The 99 was set after the store had fallen back to memory, so the file still has the 10 from
    // before. blob_0 was written before the limit was reached and must have survived the failed
    // write.
    EXPECT_EQ(store->get_int("total_coins"), 10);
    EXPECT_EQ(store->get_string("blob_0"), std::string(8192, 'x') + "0");
}

}  // namespace
}  // namespace zd
