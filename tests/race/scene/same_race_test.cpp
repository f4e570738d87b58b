// The same race, started from another spelling of its data folder or on a heap laid out
// differently, simulates bit for bit the same: the physics fingerprint covers every step's
// contact events and every moving body's pose and velocity.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/child_process.h"
#include "support/driver_process.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

struct Variant {
    std::string label;
    std::vector<std::string> environment;  // VAR=value settings for the child
    std::string data_dir;
};

// The race's transcript with its fingerprint line.
std::string autoplay(const Variant& run, int level) {
    std::vector<std::string> argv{"/usr/bin/env"};
    argv.insert(argv.end(), run.environment.begin(), run.environment.end());
    argv.insert(argv.end(), {DriverProcess::executable().string(), "--headless", "--autoplay",
                             std::to_string(level), "--physics-digest", "--data-dir",
                             run.data_dir});
    ChildProcess child(argv);
    std::string out;
    for (std::string line = child.read_line(); !line.empty(); line = child.read_line())
        out += line + "\n";
    EXPECT_EQ(child.wait(), 0) << run.label << ":\n" << out;
    return out;
}

TEST(SameRace, DataFolderSpellingAndHeapLayoutChangeNothing) {
    constexpr int kLevel = 3;
    const fs::path folder = fresh_temp_dir("zd_same_race");
    const std::string relative = fs::relative(folder, fs::current_path()).string();
    const std::vector<Variant> runs{
        {"absolute folder", {}, folder.string()},
        {"relative folder", {}, "./" + relative + "/../" + folder.filename().string() + "/"},
        {"no thread cache", {"GLIBC_TUNABLES=glibc.malloc.tcache_count=0"}, folder.string()},
        {"perturbed heap",
         {"GLIBC_TUNABLES=glibc.malloc.perturb=85:glibc.malloc.top_pad=1000000:"
          "glibc.malloc.mmap_threshold=4096"},
         folder.string()},
    };
    std::string first;
    for (const Variant& run : runs) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string out = autoplay(run, kLevel);
        ASSERT_NE(out.find("\nphysics: "), std::string::npos) << out;
        ASSERT_NE(out.find("result: won in "), std::string::npos) << out;
        if (first.empty())
            first = out;
        else
            EXPECT_EQ(out, first) << run.label;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zd::test
