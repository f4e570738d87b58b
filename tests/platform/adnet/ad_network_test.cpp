/*
 * Drives the ad network directly and checks what its listener hears and what it records. In
 * scripted mode the test itself sets readiness and ends the video; otherwise poll moves loading
 * and playing forward by the seconds it is given, so no test waits for real time. Callbacks and
 * recorded calls are turned into plain strings, which lets one comparison check both content and
 * order. The last test reads the shipped house ads and matches their pictures with the list of
 * links.
 */
#include "platform/adnet/ad_network.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/adnet/ad_network_settings.h"
#include "platform/services/settings.h"

namespace zd {
namespace {

// Hears the callbacks as the game's listener would.
struct Heard : AdListener {
    // One entry per callback, in the order heard. Errors are kept without their message, so
    // rewording one doesn't break a test.
    std::vector<std::string> events;
    void on_ad_ready(const std::string& p) override { events.push_back("ready " + p); }
    void on_ad_error(const std::string&) override { events.push_back("error"); }
    void on_ad_start(const std::string& p) override { events.push_back("start " + p); }
    void on_ad_finish(const std::string& p, AdResult r) override {
        events.push_back("finish " + p + " " + std::string(ad_result_name(r)));
    }
};

// Joins operation, placement and detail with spaces and leaves out empty parts, so a finish of
// video with the detail skipped becomes "finish video skipped".
std::vector<std::string> ops(const AdNetwork& net) {
    std::vector<std::string> out;
    for (const auto& c : net.calls())
        out.push_back(c.op + (c.placement.empty() ? "" : " " + c.placement) +
                      (c.detail.empty() ? "" : " " + c.detail));
    return out;
}

TEST(AdNetwork, ScriptedPlacementsWaitForTheDriverAndFinishOncePerShow) {
    AdNetwork net;
    Heard heard;
    net.set_listener(&heard);
    net.set_metadata("gdpr", "consent", "false");
    net.initialize("4172035", true);
    EXPECT_FALSE(net.is_ready("video"));  // not ready until the driver says so
    net.set_ready("video", true);
    EXPECT_TRUE(net.is_ready("video"));
    net.show("video");
    ASSERT_TRUE(net.video());
    EXPECT_TRUE(net.video()->test_mode);
    EXPECT_FALSE(net.is_ready("video"));  // a video plays
    net.poll(100);                        // scripted videos never end on their own
    EXPECT_TRUE(net.video());
    EXPECT_TRUE(net.deliver_finish(AdResult::skipped));
    // The refused call leaves no trace: both lists below hold a single finish.
    EXPECT_FALSE(net.deliver_finish(AdResult::finished));  // nothing plays any more
    EXPECT_EQ(net.metadata("gdpr", "consent"), "false");
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"ready video", "start video", "finish video skipped"}));
    // The three ready entries match the three is_ready calls above, with the answers they got:
    // false, true, and false while the video plays.
    EXPECT_EQ(ops(net),
              (std::vector<std::string>{"metadata gdpr.consent=false", "init 4172035 test",
                                        "ready video false", "ready video true", "show video",
                                        "ready video false", "finish video skipped"}));
}

// A caller must not get its failure callback while still inside show. The events are therefore
// empty right after the call, and a poll of zero seconds is enough to deliver the error and the
// failed finish.
TEST(AdNetwork, RefusedShowsFailOnTheNextPollNotInsideShow) {
    const struct {
        const char* name;
        bool initialise;
        bool ready;
        bool already_playing;
    } cases[] = {
        {"before initialisation", false, true, false},
        {"placement not ready", true, false, false},
        {"another video playing", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetwork net;
        Heard heard;
        net.set_listener(&heard);
        if (c.initialise) net.initialize("1", false);
        // Each row lacks one condition only. Before initialisation the placement is marked ready
        // all the same, so readiness can't be the reason for the refusal.
        net.set_ready("a", c.ready);
        net.set_ready("other", true);
        if (c.already_playing) net.show("other");
        // Drops what the preparation caused, such as the start of the other video, so that only
        // the refused show is compared.
        heard.events.clear();
        net.show("a");
        EXPECT_TRUE(heard.events.empty());
        net.poll(0);
        EXPECT_EQ(heard.events, (std::vector<std::string>{"error", "finish a failed"}));
        // A refused show must not disturb the video already playing.
        EXPECT_EQ(net.video().has_value(), c.already_playing);
    }
}

TEST(AdNetwork, WindowedPlacementsLoadAndVideosCountDownWithASkipButton) {
    AdNetworkOptions options;
    options.scripted = false;
    options.placements = {"video"};
    AdNetwork net(options);
    Heard heard;
    net.set_listener(&heard);
    net.initialize("1", false);
    net.show("video");  // still loading
    // Zero seconds deliver the refusal without using up loading time, so the next poll still has
    // to cover the whole load.
    net.poll(0);
    net.poll(options.load_seconds);
    EXPECT_TRUE(net.is_ready("video"));
    EXPECT_FALSE(net.is_ready("unknown"));  // only the game's placements load

    net.show("video");
    EXPECT_FALSE(net.skip());  // the skip button comes later
    net.poll(options.skip_after_seconds);
    EXPECT_DOUBLE_EQ(net.video()->remaining(), options.video_seconds - options.skip_after_seconds);
    EXPECT_TRUE(net.skip());
    net.show("video");  // loaded again while the first one played
    // One long step covers both the reload and the end of the video. The expected list has the
    // ready before the finish, so the order holds even when both fall into the same poll.
    net.poll(options.video_seconds);
    EXPECT_FALSE(net.video());
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"error", "finish video failed", "ready video",
                                        "start video", "ready video", "finish video skipped",
                                        "start video", "ready video", "finish video finished"}));
}

// Expects one placement per entry of the settings list, with the main menu's first; reordering
// that list breaks the check on the front.
TEST(AdNetwork, TakesTheGamePlacementsFromTheDeploymentSettings) {
    auto loaded = Settings::load(Settings::defaults_file());
    ASSERT_TRUE(std::holds_alternative<Settings>(loaded));
    const AdNetworkOptions options = ad_network_options(std::get<Settings>(loaded), false);
    EXPECT_FALSE(options.scripted);
    EXPECT_EQ(options.placements.size(), std::size(kAdPlacementSettings));
    EXPECT_EQ(options.placements.front(),
              std::get<Settings>(loaded).get_string("ad_placement_main_menu"));
}

TEST(AdNetwork, InitialisationWithoutAGameIdentifierLeavesTheNetworkOff) {
    AdNetwork net;
    Heard heard;
    net.set_listener(&heard);
    // Unlike a refused show, this error is heard during the call itself, with no poll in between.
    net.initialize("", false);
    EXPECT_FALSE(net.initialized());
    EXPECT_EQ(heard.events, std::vector<std::string>{"error"});
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// The shipped promo folder: every game of its native list, each showing its own pictures (the
// interstitial whose address is the game's), or its icon when it has none.
TEST(AdCreatives, EachHouseGameShowsItsOwnPictures) {
    const auto folder = std::filesystem::path(ZD_SOURCE_DIR) / "assets" / "promo";
    const auto creatives = read_ad_creatives(folder, "promo/");
    // Tied to the shipped folder: adding or removing a game there means changing this number.
    ASSERT_EQ(creatives.size(), 5u);
    std::ifstream in(folder / "inst" / "inst_links.html");
    std::string links;
    // Only the first line is read; it holds the addresses separated by commas.
    std::getline(in, links);
    for (const auto& c : creatives) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.name.empty());
        EXPECT_EQ(c.store_url.rfind("https://", 0), 0u);
        ASSERT_FALSE(c.pictures.empty());
        for (const auto& picture : c.pictures) {
            // The icon stands in for a game without pictures and has no number to look up.
            if (picture == c.icon) continue;
            // The number at the start of the file name is the picture's place in the list, counted
            // from 1. A name beginning with 3 makes the loop below read three items and keep the
            // third, which must be this game's address.
            const int n = std::stoi(picture.substr(std::string("promo/inst/").size()));
            std::stringstream all(links);
            std::string link;
            for (int i = 0; i < n; ++i) std::getline(all, link, ',');
            EXPECT_EQ(link, c.store_url) << picture << " shows another game";
        }
    }
    // A folder that doesn't exist gives an empty list and no exception.
    EXPECT_TRUE(read_ad_creatives(folder / "nowhere", "promo/").empty());
}

}  // namespace
}  // namespace zd
