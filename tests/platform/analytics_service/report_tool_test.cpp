// The analytics-report tool over a log the service wrote (its rotated file included).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "platform/analytics_service/analytics_service.h"
#include "platform/analytics_service/analytics_test_support.h"

namespace zd {
namespace {

using analytics::test::TempDir;
using nlohmann::json;
using ::testing::HasSubstr;

// The exit code stays -1 when the tool could not be started or was ended by a signal.
struct ToolRun {
    int exit_code = -1;
    std::string output;  // standard output and error
};

// The arguments go to the shell as they are, which splits them at spaces. Standard error is merged
// in because popen() reads standard output alone.
ToolRun run_report(const std::string& arguments) {
    const std::string command =
        "python3 " ZD_SOURCE_DIR "/tools/analytics-report/analytics-report " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // pclose() returns a wait status, not the exit code, which has to be taken out of it.
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ReportToolTest : public ::testing::Test {
protected:
    // Two installs' worth of play, enough to rotate a small log once.
    void SetUp() override {
        // The limit has to suit the twelve events below: too many for one file, yet few enough for
        // two. A second rotation would drop the oldest events and the counts would no longer add
        // up.
        AnalyticsService service({.data_dir = data.path, .log_limit_bytes = 2500});
        auto level_event = [&](const std::string& ending, int level) {
            service.custom_event("ZD" + ending, {{"level_number", level}});
        };
        level_event("_Level_Start", 1);
        level_event("_Level_Complete", 1);
        level_event("_Level_Start", 2);
        service.custom_event("ZD_Level_no_2", {{"_Fail_count_is", 1}});
        service.custom_event("ZD_Level_no_2", {{"_Fail_count_is", 2}});
        service.custom_event("ZD_Level_Revive", {{"revive_", 1}});
        level_event("_Level_Complete", 2);
        level_event("_Level_Start", 3);
        service.custom_event("ZD_Level_no_3", {{"_Fail_count_is", 1}});
        // The name ends in a space, which the report must keep.
        service.custom_event("ScreenResolution ", {{"Width*Height", "1280x720"}});
        service.standard_events().store_opened(StoreType::soft_currency);
        level_event("_Level_Start", 12);
        // A line cut short, as by a crash during a write; it is the one skipped line of the
        // reports. The service writes events at once, so everything before it is already in the
        // file.
        std::ofstream(service.folder() / "events.jsonl", std::ios::app) << "{\"name\":\"to";
    }

    TempDir data;
};

TEST_F(ReportToolTest, CountsEventsAndTheLevelFunnelAcrossTheRotatedLog) {
    // Makes sure that the setup really rotated the log; otherwise the counts would say nothing
    // about the old file.
    ASSERT_TRUE(std::filesystem::exists(data.path / "analytics" / "events.1.jsonl"));
    // Names the current file alone; the tool has to find the rotated one beside it.
    const ToolRun run = run_report("--json " + (data.path / "analytics" / "events.jsonl").string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const json report = json::parse(run.output);
    // The whole lines: 4 starts, 2 completions, 3 failures, and one each of revive, resolution and
    // store. The torn line is not counted.
    EXPECT_EQ(report["events"], 12);
    EXPECT_EQ(report["skipped_lines"], 1);
    EXPECT_EQ(report["per_name"], json::parse(R"({
        "ZD_Level_Start": 4, "ZD_Level_Complete": 2, "ZD_Level_no_2": 2, "ScreenResolution ": 1,
        "ZD_Level_Revive": 1, "ZD_Level_no_3": 1, "store_opened": 1})"));
    // Failures come from the ZD_Level_no_ events, whose level is part of the name: two of them for
    // level 2 give "failed": 2. A level that was merely started, like 12, still gets its row.
    EXPECT_EQ(report["funnel"], json::parse(R"({
        "1": {"started": 1, "completed": 1, "failed": 0},
        "2": {"started": 1, "completed": 1, "failed": 2},
        "3": {"started": 1, "completed": 0, "failed": 1},
        "12": {"started": 1, "completed": 0, "failed": 0}})"));
}

TEST_F(ReportToolTest, TextReportOfTheDataFolder) {
    // Given the data folder rather than a file, the tool finds the log below it.
    const ToolRun run = run_report(data.path.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Events: 12 (1 damaged lines skipped)"));
    // The quotes around the name make its trailing space visible.
    EXPECT_THAT(run.output, HasSubstr("      1  \"ScreenResolution \"\n"));
    // The row of level 2: started once, completed once, failed twice.
    EXPECT_THAT(run.output, HasSubstr("      2         1          1       2\n"));
}

TEST_F(ReportToolTest, MissingLogIsAnError) {
    const ToolRun run = run_report((data.path / "nowhere").string());
    EXPECT_EQ(run.exit_code, 2);
    // Python itself exits with 2 when it cannot open a script, so the tool's own message is
    // checked as well.
    EXPECT_THAT(run.output, HasSubstr("no such file"));
}

}  // namespace
}  // namespace zd
