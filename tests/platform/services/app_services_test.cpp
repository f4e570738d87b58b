/*
 * Checks the app-level services a game asks for (opening addresses, quitting, the date, facts
 * about the device) and the detached start of other programs. AppServices only records and answers
 * here: tests call its setters or requests, then read the state back, with LogCapture counting the
 * warnings for refused input. The DetachedProcess tests start a real program and look at what it
 * leaves on disk or at the error text it gives back.
 */
#include "platform/services/app_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/detached_process.h"
#include "platform/services/test_support.h"
#include "platform/services/utc_date.h"

namespace zd {
namespace {

using test::LogCapture;
using test::TempDir;
namespace fs = std::filesystem;

// The address must pass as a whole: a good scheme does not save one with a space, a line break or
// no host. Schemes match in any case, but a longer word such as httpsx does not count as https.
TEST(AppServices, OpensOnlyWebAndStoreAddresses) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://play.google.com/store/apps/details?id=com.zendrift.stunts", true},
        {"http://example.com/more?game=1&x=%20", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id1000000001", true},
        {"amzn://apps/android?p=com.example.game&showAll=1", true},
        {"javascript:alert(1)", false},
        {"javascript://%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>hi</b>", false},
        {"ftp://example.com/file", false},
        {"httpsx://example.com", false},
        {"; rm -rf ~", false},
        {"https://example.com/; rm -rf ~", false},
        {"https://example.com/a b", false},
        {" https://example.com", false},
        {"https://example.com\n--help", false},
        {"-https://example.com", false},
        {"https://", false},
        {"http:/example.com", false},
        {"", false},
    };
    LogCapture log;
    AppServices services;
    std::vector<std::string> expected_opened;
    int refused = 0;
    for (const auto& [url, opens] : cases) {
        EXPECT_EQ(services.open_url(url), opens) << url;
        if (opens) {
            expected_opened.push_back(url);
        } else {
            ++refused;
        }
    }
    // Accepted addresses are recorded unchanged and in the order of the calls; refused ones leave
    // no trace in the list.
    EXPECT_EQ(services.opened_urls(), expected_opened);
    EXPECT_EQ(log.count("warning: Refused to open"), refused);
    // One refused address holds a line break, which would otherwise let it start a log line of its
    // own.
    EXPECT_EQ(log.count("\n"), 0) << "a control character must not reach the log";
}

TEST(AppServices, QuitRequestsAreRecorded) {
    AppServices services;
    EXPECT_FALSE(services.quit_requested());
    EXPECT_EQ(services.quit_requests(), 0);
    // Requests are counted, not merged: two calls give 2, and the process keeps running.
    services.request_quit();
    services.request_quit();
    EXPECT_TRUE(services.quit_requested());
    EXPECT_EQ(services.quit_requests(), 2);
}

TEST(AppServices, DateIsTheSetOneElseTheClock) {
    LogCapture log;
    AppServices services;
    const std::string today = format_utc_date(utc_today());
    EXPECT_EQ(services.utc_date(), today);
    services.set_utc_date("2016-05-27");
    EXPECT_EQ(services.utc_date(), "2016-05-27");
    // A bad date leaves the one set before in force. 2015-02-29 has the right form but 2015 is no
    // leap year, and 2016-5-27 lacks the padding zero.
    for (const char* bad : {"2016-13-01", "2015-02-29", "2016-5-27", "27.05.2016", "soon"}) {
        services.set_utc_date(bad);
        EXPECT_EQ(services.utc_date(), "2016-05-27") << bad;
    }
    EXPECT_EQ(log.count("warning: Ignored the date"), 5);
    services.set_utc_date("2016-02-29");
    EXPECT_EQ(services.utc_date(), "2016-02-29");
    services.set_utc_date("");
    EXPECT_EQ(services.utc_date(), today);
}

TEST(AppServices, FactsStartAsADesktopRunAndFollowTheirSetters) {
    AppServices services;
    EXPECT_TRUE(services.reachable());
    EXPECT_EQ(services.platform(), PlatformKind::desktop);
    EXPECT_FALSE(services.dev_build());
    EXPECT_EQ(services.screen_width(), 1280);
    EXPECT_EQ(services.screen_height(), 720);
    services.set_reachable(false);
    services.set_platform(PlatformKind::iphone);
    services.set_dev_build(true);
    services.set_screen(800, 1280);
    EXPECT_FALSE(services.reachable());
    EXPECT_EQ(services.platform(), PlatformKind::iphone);
    EXPECT_TRUE(services.dev_build());
    EXPECT_EQ(services.screen_width(), 800);
    EXPECT_EQ(services.screen_height(), 1280);

    // Names and kinds must map both ways, so each kind goes through its name and back.
    for (auto kind : {PlatformKind::desktop, PlatformKind::android, PlatformKind::amazon,
                      PlatformKind::iphone, PlatformKind::windows}) {
        EXPECT_EQ(platform_from_name(platform_name(kind)), kind);
    }
    EXPECT_EQ(platform_name(PlatformKind::iphone), "iphone");
    EXPECT_EQ(platform_from_name("ios"), std::nullopt);
}

TEST(DetachedProcess, PassesArgumentsWithoutAShell) {
    TempDir dir;
    // A shell would split this name at the semicolon and run a second touch, leaving a file "one"
    // in the folder and "two" in the working directory. Passed as a single argument, it is just
    // one odd file name.
    const fs::path odd = dir.path / "one; touch two $(echo three)";
    std::string error;
    ASSERT_TRUE(start_detached({"touch", odd.string()}, error)) << error;
    // The program runs on its own and nothing waits for it, so poll for the file, for at least 5
    // seconds (500 x 10 ms) before giving up.
    for (int i = 0; i < 500 && !fs::exists(odd); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(dir.path / "one"));
    EXPECT_FALSE(fs::exists("two"));
}

TEST(DetachedProcess, MissingProgramIsReported) {
    std::string error;
    // The failure to start must come back to the caller through the result and the system's error
    // text.
    EXPECT_FALSE(start_detached({"zendrift-no-such-program", "https://example.com"}, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace zd
