// The events the service stamps, records and writes to its local log.
#include "platform/analytics_service/analytics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/analytics_service/analytics_test_support.h"
#include "platform/analytics_service/install_identity.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using analytics::test::read_events;
using analytics::test::read_lines;
using analytics::test::TempDir;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Gives each test a scratch data folder of its own. Services built from options() within one test
// share that folder, so building a second one stands for the next run of the same install.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsOptions options() const { return {.data_dir = data.path}; }
    // The service keeps its files in an "analytics" folder below data_dir; the tests that plant
    // files there rely on the same layout.
    fs::path log_file() const { return data.path / "analytics" / "events.jsonl"; }
    fs::path rotated_file() const { return data.path / "analytics" / "events.1.jsonl"; }

    TempDir data;
};

TEST_F(AnalyticsServiceTest, EachEventIsOneStampedLineOfTheLogAtOnce) {
    AnalyticsService service(options());
    service.custom_event("ZD_Level_Start", {{"level_number", 3}});
    auto events = read_events(log_file());  // before any poll()
    ASSERT_EQ(events.size(), 1u);
    service.custom_event("ScreenResolution ", {{"Width*Height", "1920x1080"}});
    service.custom_event("tuning", {{"ratio", 0.25}, {"label", "fast"}, {"count", -7}});
    events = read_events(log_file());
    ASSERT_EQ(events.size(), 3u);

    EXPECT_EQ(events[0]["name"], "ZD_Level_Start");
    // Comparing with 3 would also pass for 3.0, so the integer type is checked separately; the
    // ratio below gets the opposite check.
    EXPECT_TRUE(events[0]["params"]["level_number"].is_number_integer());
    EXPECT_EQ(events[0]["params"]["level_number"], 3);
    EXPECT_EQ(events[1]["name"], "ScreenResolution ");  // the trailing space stays
    EXPECT_EQ(events[1]["params"]["Width*Height"], "1920x1080");
    // Compared as parsed JSON, so the order of the keys in the line does not matter.
    EXPECT_EQ(events[2]["params"], json::parse(R"({"count":-7,"label":"fast","ratio":0.25})"));
    EXPECT_TRUE(events[2]["params"]["ratio"].is_number_float());

    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(
            events[i]["timestamp"].get<std::string>(),
            MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z"));
        // Numbering starts at 1 and has no gaps: the event at index 0 carries sequence 1.
        EXPECT_EQ(events[i]["sequence"], i + 1);
        EXPECT_EQ(events[i]["session_id"], service.session_id());
        EXPECT_EQ(events[i]["install_id"], service.install_id());
    }
}

TEST_F(AnalyticsServiceTest, TimestampsAreUtcWithMilliseconds) {
    using namespace std::chrono;
    // A leap day two seconds before midnight, with 7 ms: the fraction must be padded to 007 and
    // the date must not slip to another day.
    const sys_time<milliseconds> moment =
        sys_days{year{2024} / 2 / 29} + hours(23) + minutes(59) + seconds(58) + milliseconds(7);
    EXPECT_EQ(utc_timestamp(moment), "2024-02-29T23:59:58.007Z");
}

TEST_F(AnalyticsServiceTest, TextThatIsNotUtf8IsReplacedNotLost) {
    AnalyticsService service(options());
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that the text parameter
    // never completes.
    service.custom_event(
        "bad\xff"
        "name",
        {{"text", std::string("a\xc3")}});
    const auto events = read_events(log_file());
    ASSERT_EQ(events.size(), 1u);
    // The bytes ef bf bd are U+FFFD, the replacement character, standing in for the one bad byte.
    // The parser rejects invalid UTF-8, so reading the line at all shows that the parameter was
    // repaired too.
    EXPECT_EQ(events[0]["name"], "bad\xef\xbf\xbdname");
}

TEST_F(AnalyticsServiceTest, InstallIdOutlivesTheRunSessionIdDoesNot) {
    std::string install, session;
    {
        // The inner scope ends the first service before the second one opens the same folder.
        AnalyticsService first(options());
        install = first.install_id();
        session = first.session_id();
        EXPECT_TRUE(analytics::is_uuid(install));
        EXPECT_TRUE(analytics::is_uuid(session));
        EXPECT_NE(install, session);
    }
    AnalyticsService second(options());
    EXPECT_EQ(second.install_id(), install);
    EXPECT_NE(second.session_id(), session);
    second.custom_event("again");
    EXPECT_EQ(read_events(log_file()).back()["sequence"], 1);  // numbered per session
}

TEST_F(AnalyticsServiceTest, DamagedInstallIdIsReplaced) {
    fs::create_directories(data.path / "analytics");
    // The temporary stream is closed at the end of this statement, so the damaged id is on disk
    // before the service reads it.
    std::ofstream(data.path / "analytics" / "install_id") << "not-an-id";
    AnalyticsService service(options());
    EXPECT_TRUE(analytics::is_uuid(service.install_id()));
    // The new id must also replace the old text on disk, or the next run would get yet another
    // one.
    EXPECT_EQ(read_lines(data.path / "analytics" / "install_id"),
              std::vector<std::string>{service.install_id()});
}

TEST_F(AnalyticsServiceTest, LogRotatesBeforePassingItsLimitKeepingOneOldFile) {
    auto settings = options();
    // Two ids of 36 characters and a timestamp of 24 bring a line to about 190 bytes, so at most
    // five fit and forty events rotate the log several times.
    settings.log_limit_bytes = 1000;
    AnalyticsService service(settings);
    for (int i = 1; i <= 40; ++i) service.custom_event("lap", {{"index", i}});

    const auto current = read_events(log_file());
    const auto rotated = read_events(rotated_file());
    EXPECT_LE(fs::file_size(log_file()), 1000u);
    EXPECT_LE(fs::file_size(rotated_file()), 1000u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    // The newest events, without a gap between the old file and the current one.
    EXPECT_EQ(current.back()["sequence"], 40);
    // The last number of the old file plus one is the first of the current file, so no event is
    // lost or written twice at the switch.
    EXPECT_EQ(rotated.back()["sequence"].get<int>() + 1, current.front()["sequence"]);
    EXPECT_GT(rotated.front()["sequence"], 1);  // the first old file was replaced
}

TEST_F(AnalyticsServiceTest, LogContinuesAfterARestart) {
    { AnalyticsService(options()).custom_event("first"); }
    { AnalyticsService(options()).custom_event("second"); }
    // Each temporary service above ends with its statement. The second must append to the log it
    // finds, not start it afresh.
    const auto events = read_events(log_file());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "second");
}

TEST_F(AnalyticsServiceTest, RecordsAndListenerSeeEveryEventAsSent) {
    AnalyticsService service(options());
    std::vector<std::string> heard;
    service.set_listener([&](const AnalyticsRecord& record) { heard.push_back(record.name); });

    service.custom_event("ZD_Level_no_3", {{"_Fail_count_is", 1}});
    service.standard_events().custom_event("ScreenResolution ", {{"Width*Height", "1280x720"}});
    // The standard event ends up as an ordinary record, with the enum value turned into its text.
    service.standard_events().store_opened(StoreType::soft_currency);
    service.custom_event("", {{"ignored", 1}});  // refused: no name

    EXPECT_THAT(service.records(),
                ElementsAre(AnalyticsRecord{"ZD_Level_no_3", {{"_Fail_count_is", 1}}},
                            AnalyticsRecord{"ScreenResolution ", {{"Width*Height", "1280x720"}}},
                            AnalyticsRecord{"store_opened", {{"store_type", "soft_currency"}}}));
    // No poll() has run: the listener is called while the event is being sent.
    EXPECT_THAT(heard, ElementsAre("ZD_Level_no_3", "ScreenResolution ", "store_opened"));
    // Four calls but three lines: the refused event is missing from the log just as from the
    // records and the listener.
    EXPECT_EQ(read_lines(log_file()).size(), 3u);

    service.clear_records();
    EXPECT_TRUE(service.records().empty());
}

TEST_F(AnalyticsServiceTest, UnwritableDataFolderStillRecordsEvents) {
    // A plain file of that name keeps the folder from being created. The constructor must survive
    // this without throwing, and events are still recorded in memory.
    std::ofstream(data.path / "analytics") << "a file where the folder should be";
    AnalyticsService service(options());
    service.custom_event("still_counted");
    EXPECT_EQ(service.records().size(), 1u);
}

}  // namespace
}  // namespace zd
