/*
 * Drives the ad manager against a scripted ad network and checks three outcomes of each request:
 * which placement the network was asked to show, which house-ad events were raised, and which
 * saved counters moved. Most tests run a table of cases on one fixture, so counters and pending
 * rewards carry over from row to row and the order of the rows matters. The reward tests add a
 * coins button, whose request stays with the manager until a finished video pays it out.
 */
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/release_gate.h"
#include "ads/reward_video_interface.h"
#include "common/calls.h"
#include "platform/adnet/ad_network_settings.h"

namespace zd::test {
namespace {

class AdManagerTest : public AdsTest {
protected:
    // The counters start at 1 and not at zero, so the expected values below read as 1 plus the
    // number of ads shown. They are written before the ads object exists, so its components wake
    // up to them.
    void SetUp() override {
        for (const char* key : {"Vidora_ad_count", "Reward_ad_count", "Home_ad_count"})
            prefs::set_int(*engine, key, 1);
        make_ads_object();
        manager().InitializeAds();
    }
    AdManager& manager() { return *ads->get_component<AdManager>(); }
    std::string placement(const char* setting_name) { return settings.get_string(setting_name); }
    // The placements the network was asked to show since the last call.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& c : network.calls())
            if (c.op == "show") out.push_back(c.placement);
        // Clearing the log makes a second call report only what was shown since the first.
        network.clear_calls();
        return out;
    }
};

// SetUp has already started the network, so this test only reads what the start left behind.
TEST_F(AdManagerTest, StartsTheNetworkWithTheDeploymentGameIdentifier) {
    EXPECT_TRUE(network.initialized());
    EXPECT_EQ(network.game_id(), settings.get_string("ad_game_id"));
    EXPECT_FALSE(network.test_mode());
    EXPECT_EQ(network.listener(), ads->get_component<VidoraAds>());
}

// Each row ends in either a network video or the "interstitial" event that asks for a house ad,
// never both. Level start and simple interstitials go to the house ad even with a video ready, and
// the exit row shows that a video ready in another placement is not used instead.
TEST_F(AdManagerTest, TheProviderWalkShowsOneAdAndCountsNetworkVideos) {
    const struct {
        const char* name;
        INTERSTITIALTYPE type;
        const char* ready;  // the placement setting that is ready, or null
        const char* shown;  // the placement setting shown, or null
        bool house_ad;
    } cases[] = {
        {"level start, video ready", INTERSTITIALTYPE::LevelStartInterstitial,
         "ad_placement_level_start", nullptr, true},
        {"pause, video ready", INTERSTITIALTYPE::PauseInterstitial, "ad_placement_level_start",
         "ad_placement_level_start", false},
        {"pause, no video", INTERSTITIALTYPE::PauseInterstitial, nullptr, nullptr, true},
        {"level end, video ready", INTERSTITIALTYPE::LevelEndInterstitial, "ad_placement_game_end",
         "ad_placement_game_end", false},
        {"settings, video ready", INTERSTITIALTYPE::SettingsInterstitial, "ad_placement_main_menu",
         "ad_placement_main_menu", false},
        {"exit, another placement ready", INTERSTITIALTYPE::ExitInterstitial,
         "ad_placement_game_end", nullptr, true},
        {"simple, video ready", INTERSTITIALTYPE::SimpleInterstitial, "ad_placement_main_menu",
         nullptr, true},
    };
    int videos = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Readiness outlasts a row, so every placement is switched off before the row's own is
        // switched on.
        for (const char* name : kAdPlacementSettings) network.set_ready(placement(name), false);
        if (c.ready) network.set_ready(placement(c.ready), true);
        network.clear_calls();
        // Built anew in each row, so `heard` starts empty.
        AdEvents events(*engine);
        manager().ShowInterstitial(c.type, false);
        EXPECT_EQ(shown(), c.shown ? std::vector<std::string>{placement(c.shown)}
                                   : std::vector<std::string>{});
        EXPECT_EQ(events.heard, c.house_ad ? std::vector<std::string>{"interstitial"}
                                           : std::vector<std::string>{});
        if (c.shown) ++videos;
        // The saved counter moves for network videos only; a house ad leaves it alone.
        EXPECT_EQ(prefs::get_int(*engine, "Vidora_ad_count"), 1 + videos);
        // Ends the video this row may have started before the next row asks for an ad.
        network.deliver_finish(AdResult::finished);
    }
    const auto reports = events_named("zd00_For_Vidora");
    ASSERT_EQ(reports.size(), 3u);
    // A report carries the count from before its own increment: the three videos report 1, 2 and
    // 3, while the saved counter ends at 4.
    EXPECT_EQ(reports[0].params.at("_Ad_count"), AnalyticsValue(1));
    EXPECT_EQ(reports[2].params.at("_Ad_count"), AnalyticsValue(3));
}

// The date gate holds back an interstitial only when the caller passes true and the release flag
// is still off. Banners ignore that gate and need just the network.
TEST_F(AdManagerTest, GatesKeepInterstitialsAndBannersOff) {
    const struct {
        const char* name;
        bool reachable;
        bool released;
        bool date_checker;
        std::vector<std::string> heard;
    } cases[] = {
        {"date-gated before release", true, false, true, {"hide banner", "show banner"}},
        {"date-gated after release",
         true,
         true,
         true,
         {"interstitial", "hide banner", "show banner"}},
        {"not date-gated", true, false, false, {"interstitial", "hide banner", "show banner"}},
        {"no network", false, true, false, {"hide banner"}},  // hiding needs no network
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.set_reachable(c.reachable);
        // The flag is a run-wide value of the engine, so setting it here reaches the manager
        // without a date lookup.
        engine->run_wide<read_date>().dev_release = c.released;
        AdEvents events(*engine);
        manager().ShowInterstitial(INTERSTITIALTYPE::SimpleInterstitial, c.date_checker);
        manager().ShowBanner(BANNERTYPE::PauseBanner);  // hides first: banners never stack
        // Without a network ShowBanner raises nothing, not even its leading hide, so the single
        // "hide banner" expected in that row comes from this direct call.
        if (!c.reachable) manager().HideBanner();
        EXPECT_EQ(events.heard, c.heard);
        EXPECT_EQ(manager().IsRewardedVideiLoaded_Victory(), false);
    }
    app.set_reachable(true);
}

// Other subsystems reach the manager by its design names, with placements named as text.
TEST_F(AdManagerTest, OtherSubsystemsCallItByName) {
    // The lookup goes by tag and class name, then by method name, so renaming any of them breaks
    // such callers without a compile error. The enum arguments travel as the text of their
    // enumerators.
    Component* by_name = component_named(engine->find_with_tag("ads_obj"), "AdManager");
    network.set_ready(placement("ad_placement_level_start"), true);
    AdEvents events(*engine);
    EXPECT_TRUE(invoke(by_name, "ShowBanner", Value("LevelLoadBanner")));
    EXPECT_TRUE(invoke(by_name, "ShowInterstitial", {Value("PauseInterstitial"), Value(false)}));
    EXPECT_TRUE(invoke(by_name, "HideBanner"));
    // No "interstitial" is heard, because the pause placement has a video ready and the network
    // shows that.
    EXPECT_EQ(events.heard,
              (std::vector<std::string>{"hide banner", "show banner", "hide banner"}));
    EXPECT_EQ(shown(), std::vector<std::string>{placement("ad_placement_level_start")});
}

// Adds a coins button to the running ads object. The base SetUp has to come first, since the
// button looks for that object when it starts.
class RewardFlowTest : public AdManagerTest {
protected:
    void SetUp() override {
        AdManagerTest::SetUp();
        prefs::set_int(*engine, "total_coins", 0);
        Object* o = detached("CoinsButton");
        button = o->add_component<reward_video_interface>();
        // Set while the object is still detached, so the button has the value before it wakes up.
        button->is_any_panel_to_enable = true;
        place(o);
        frame();  // the button starts and finds the ads object
        network.set_ready(placement("ad_placement_reward_not_enough_coins"), true);
    }
    reward_video_interface* button = nullptr;
};

// The steps form one story. A finish pays 10 coins and clears the pending button, so a repeated
// finish pays nothing. A skipped or failed video keeps the button pending, and the next finished
// video pays for it even though no new press was made.
TEST_F(RewardFlowTest, AFinishedVideoGrantsOnceAndOtherResultsLeaveTheRewardPending) {
    const struct {
        const char* name;
        bool press;
        AdResult result;
        int coins;
        bool pending_after;
    } steps[] = {
        {"watched to the end", true, AdResult::finished, 10, false},
        {"a second finish with no new request", false, AdResult::finished, 10, false},
        {"skipped", true, AdResult::skipped, 10, true},
        {"failed", false, AdResult::failed, 10, true},
        {"the next video finishes", false, AdResult::finished, 20, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.press) {
            // The previous press hid the button, so it is shown again before it is pressed.
            button->object().set_active(true);
            button->double_coins_pressed();
            EXPECT_FALSE(button->object().active_self());  // hidden while its video plays
            EXPECT_EQ(manager().DoubleCoinsButtonObj.get(), &button->object());
            EXPECT_TRUE(network.deliver_finish(s.result));  // through the network's listener
        } else {
            // No video of this button is running in these steps, so the result goes straight to
            // the manager.
            manager().video_finished(s.result);  // some other video ends
        }
        EXPECT_EQ(prefs::get_int(*engine, "total_coins"), s.coins);
        EXPECT_EQ(manager().DoubleCoinsButtonObj.get() != nullptr, s.pending_after);
    }
    // The counter starts at 1 and the two presses, in the first and third steps, bring it to 3.
    // Results delivered without a press do not count.
    EXPECT_EQ(prefs::get_int(*engine, "Reward_ad_count"), 3);  // two rewarded videos shown
}

// The button hides on the press whether or not a video plays, but the manager keeps no reference
// to it and the counter stays at its starting 1.
TEST_F(RewardFlowTest, APressWithoutAReadyVideoLeavesNothingPending) {
    network.set_ready(placement("ad_placement_reward_not_enough_coins"), false);
    button->double_coins_pressed();
    EXPECT_FALSE(manager().DoubleCoinsButtonObj);
    EXPECT_FALSE(network.video());
    EXPECT_FALSE(button->object().active_self());
    EXPECT_EQ(prefs::get_int(*engine, "Reward_ad_count"), 1);
}

TEST_F(AdManagerTest, AdCountsAreReportedUnderTheAccountCode) {
    const struct {
        const char* kind;
        const char* event;
        const char* key;
    } cases[] = {
        {"home", "zd00_For_Home", "Home_ad_count"},
        {"reward", "zd00_For_Reward", "Reward_ad_count"},
        {"admob", "zd00_For_Admob", "Admob_ad_count"},
    };
    auto* counter = ads->get_component<Ads_Count_Analytics>();
    // Dropping the cached reference forces the counter to find the downloader, and with it the
    // account code, by itself.
    counter->server_script.reset();  // looked up again by the tag
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        prefs::set_int(*engine, c.key, 7);
        counter->Push_Ad_Data(c.kind);
        const auto sent = events_named(c.event);
        // Each kind has an event name of its own, so exactly one record is found although earlier
        // rows have sent theirs.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].params, (AnalyticsParams{{"_Ad_count", 7}}));
        // The event carries the 7 that was saved, and the increment to 8 follows.
        EXPECT_EQ(prefs::get_int(*engine, c.key), 8);
    }
    const auto before = analytics->records().size();
    // A kind outside the table sends no event at all.
    counter->Push_Ad_Data("banner");
    EXPECT_EQ(analytics->records().size(), before);
}

}  // namespace
}  // namespace zd::test
