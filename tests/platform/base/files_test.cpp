// The base layer's guards on files: what is not a regular file, a write that fails halfway,
// one owner per data folder, and a log that cannot fill the disk.

#include "platform/base/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/base/folder_lock.h"
#include "platform/base/log.h"
#include "support/driver_process.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BaseFiles : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir = test::fresh_temp_dir("zd_base");
};

TEST_F(BaseFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    std::ofstream(dir / "small.json") << "{}";
    std::ofstream(dir / "large.json") << std::string(2000, ' ');
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang here instead
    // of returning an error.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        const char* error;  // empty: read
    } cases[] = {{"small.json", ""},
                 {"large.json", "is too large"},
                 {"fifo", "is not a regular file"},
                 {"folder", "is a folder"},
                 {"missing", "cannot be read"}};
    for (const auto& c : cases) {
        std::string error;
        // The limit of 1000 bytes lies between the 2-byte file and the 2000-byte one.
        const auto text = read_regular_file(dir / c.name, error, 1000);
        EXPECT_EQ(text.has_value(), *c.error == 0) << c.name;
        // An empty expected text is found in any string, so the row that reads well passes this
        // line whatever error holds.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// Under a file size limit (as on a full disk) the write fails, and the file that was there
// before is still there, whole.
TEST_F(BaseFiles, AFailedReplaceKeepsTheOldFile) {
    const auto file = dir / "desktop.json";
    ASSERT_EQ(replace_file(file, "old and good\n"), std::nullopt);
    // The size limit covers a whole process, so it is set in a child and the test run keeps its
    // own files unlimited.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal ends the process; ignored, the write returns an error that
        // replace_file can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit cramped{4, 4};
        setrlimit(RLIMIT_FSIZE, &cramped);
        // replace_file returns an error or nothing, so a value means the expected failure and
        // gives exit code 0. _exit skips the exit handlers and buffers copied from the parent.
        _exit(replace_file(file, std::string(1000, 'n')) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";
    EXPECT_EQ(contents(file), "old and good\n");
    // The half-written new file must not be left beside the old one.
    EXPECT_FALSE(fs::exists(dir / "desktop.json.new"));
}

TEST_F(BaseFiles, AFolderHasOneOwnerUntilItLetsGo) {
    std::unique_ptr<FolderLock> first, second;
    EXPECT_EQ(FolderLock::take(dir, first), FolderLock::Outcome::taken);
    // The second take comes from the same process and is refused as well: the folder belongs to
    // the lock object, not to the process.
    EXPECT_EQ(FolderLock::take(dir, second), FolderLock::Outcome::held_elsewhere);
    EXPECT_EQ(second, nullptr);
    // Letting go is destroying the lock object; no other call is needed.
    first.reset();
    EXPECT_EQ(FolderLock::take(dir, second), FolderLock::Outcome::taken);
    EXPECT_EQ(FolderLock::take(dir / "missing", first), FolderLock::Outcome::unavailable);
}

TEST_F(BaseFiles, TheLogFileRotatesAndRepeatsAreCounted) {
    const auto file = dir / "zendrift.log";
    set_log_to_stderr(false);
    ASSERT_TRUE(set_log_file(file, 4000));
    for (int i = 0; i < 1000; ++i) log_warning("picture refused by the texture");
    log_info("next");
    // With their line ends these lines come to about 8,900 bytes, more than two files of 4000 can
    // hold, so the oldest entries have to drop out.
    for (int i = 0; i < 1000; ++i) log_info("line " + std::to_string(i));
    set_log_file({});
    set_log_to_stderr(true);

    const std::string now = contents(file), before = contents(dir / "zendrift.log.1");
    EXPECT_LE(now.size(), 4000u);
    EXPECT_LE(before.size(), 4000u);
    EXPECT_NE(now.find("line 999"), std::string::npos);
    const std::string all = before + now;
    EXPECT_EQ(all.find("picture refused"), std::string::npos) << "rotated away";
    EXPECT_FALSE(fs::exists(dir / "zendrift.log.2"));

    fs::remove(file);
    set_log_to_stderr(false);
    // One mebibyte leaves room for everything, so no rotation can hide the repeats being counted.
    ASSERT_TRUE(set_log_file(file, 1 << 20));
    for (int i = 0; i < 1000; ++i) log_warning("picture refused by the texture");
    // A different line ends the run of repeats, and the count is looked for after it.
    log_info("next");
    set_log_file({});
    set_log_to_stderr(true);
    const std::string repeated = contents(file);
    std::size_t copies = 0;
    for (auto at = repeated.find("picture refused"); at != std::string::npos;
         at = repeated.find("picture refused", at + 1))
        ++copies;
    // Three copies written out and 997 counted make up the 1000 calls.
    EXPECT_EQ(copies, 3u);
    EXPECT_NE(repeated.find("(the line before came 997 more times)"), std::string::npos)
        << repeated;
}

}  // namespace
}  // namespace zd
