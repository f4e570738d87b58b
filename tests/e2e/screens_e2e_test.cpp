// Screens of the running game that the player moves between: each has a way on or back, a
// screen that stops time gives back the time it found, the banner keeps off the panels it
// would cover, and the car-controls screen shows one mode.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

const std::string kBanner = "CustomBanner/Banner";

// The tests here take 0 as stopped and 1 as running.
double time_scale(PlayedGame& game) { return game.ok({{"cmd", "time"}})["timescale"]; }

TEST(ScreensInTheGame, TheStoresPlayButtonGoesOnToTheLevelSelection) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/StoreButton");
    ASSERT_TRUE(game.active("StorePanel"));
    game.click("StorePanel/PlayButton");
    // Two frames let the click take effect before the panels are looked at.
    game.step(2);
    EXPECT_FALSE(game.active("StorePanel"));
    EXPECT_TRUE(game.active("Canvas/LevelSelectionPanel")) << "PLAY leads on, not to nothing";
    // Being visible is not enough: a level button reached by way of the store must also lead into
    // the race scene.
    game.click(kLevelButton + "1");
    EXPECT_TRUE(game.step_until_scene("2", 120));
}

// Every item of the store shows its own picture, on its buttons and beside its count.
TEST(ScreensInTheGame, TheStoreShowsEachItemsIcon) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/StoreButton");
    ASSERT_TRUE(game.active("StorePanel"));
    // Takes paths relative to the store panel and returns the sprite name the game reports for
    // that image.
    const auto sprite = [&](const std::string& path) {
        return game.ok({{"cmd", "image"}, {"path", "StorePanel/" + path}})["sprite"];
    };
    for (const char* button : {"MedKit1", "MedKit3"})
        EXPECT_EQ(sprite(std::string(button) + "/Icon"), "icon_med_kit") << button;
    for (const char* button : {"AirStrike1", "AirStrike3"})
        EXPECT_EQ(sprite(std::string(button) + "/Icon"), "icon_air_strike") << button;
    EXPECT_EQ(sprite("MedKitCount/Icon"), "icon_med_kit");
    EXPECT_EQ(sprite("AirStrikeCount/Icon"), "icon_air_strike");
}

TEST(ScreensInTheGame, TheBannerKeepsOffTheFirstLanguagesPanelAndGoesWhileLoading) {
    PlayedGame game;
    // Loads the boot scene by hand, since boot_to_menu would pick a language and close the panel
    // this test is about.
    game.ok({{"cmd", "load"}, {"scene", "preloading"}});
    ASSERT_TRUE(game.step_until_scene("main_menu", 7 * 60));
    game.step(30);
    ASSERT_TRUE(game.active("Canvas/LanguagesPanel")) << "a first start";
    EXPECT_FALSE(game.active(kBanner)) << "nothing covers the language choice";
    game.click("Canvas/LanguagesPanel/Language1");

    game.click("Canvas/MainPanel/PlayButton");
    game.step(2);
    ASSERT_TRUE(game.active(kBanner)) << "the level selection's banner";
    game.click(kLevelButton + "1");
    // Set inside the wait below, as the state it records is gone once the scene has changed.
    bool hidden_while_loading = false;
    ASSERT_TRUE(game.step_until(
        [&] {
            // Leaving the menu ends the wait before the banner is looked at, so a banner missing
            // in the race scene does not count. The wait steps one frame at a time, so a single
            // hidden frame in the menu is enough.
            if (game.scene() != "main_menu") return true;
            hidden_while_loading = hidden_while_loading || !game.active(kBanner);
            return false;
        },
        120));
    EXPECT_TRUE(hidden_while_loading) << "the loading panel hides the banner on its way";
}

// The list of modes and the chooser beside it always agree, whichever the player uses.
TEST(ScreensInTheGame, TheCarControlsScreenShowsOneModeInBothSelectors) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/SettingsButton");
    game.click("Canvas/SettingsPanel/ControlsButton");
    const std::string c = "Canvas/CarControlsPanel/";
    // Puts 0 to 3 in place of the '#' and looks which object is active: "Mode#/Tick" becomes
    // "Mode0/Tick", "Mode1/Tick" and so on. The pattern must contain a '#', or replace throws.
    auto shown_mode = [&](const std::string& pattern) {
        int mode = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (game.active(c + std::string(pattern).replace(pattern.find('#'), 1,
                                                             std::to_string(i)))) {
                mode = i;
                ++count;
            }
        // No active mode and several active modes both give -1, so an expected number also proves
        // that the other three are off.
        return count == 1 ? mode : -1;
    };
    // The first change comes from the list and the second from the chooser, and both selectors are
    // read after each. Next moves from mode 2 to 3, which must also be the saved mode.
    game.click(c + "Mode2");
    EXPECT_EQ(shown_mode("Mode#/Tick"), 2);
    EXPECT_EQ(shown_mode("Chooser/Mode#"), 2);
    game.click(c + "Chooser/Next");
    EXPECT_EQ(shown_mode("Mode#/Tick"), 3);
    EXPECT_EQ(shown_mode("Chooser/Mode#"), 3);
    EXPECT_EQ(game.pref("control_type"), 3);
}

TEST(ScreensInTheGame, TheTurntablesGoLeavesTheClockRunning) {
    PlayedGame game;
    game.boot_to_menu();
    game.ok({{"cmd", "load"}, {"scene", "1"}});
    game.click("Canvas/TurntablePanel/Go");
    // Read before any further step, while the old scene is still held.
    EXPECT_EQ(time_scale(game), 0) << "the stage holds still while Go loads";
    // The scene is named "1" before and after Go, so a wait for that name would end at once; a
    // fixed 60 frames gives the load time to finish.
    game.step(60);
    ASSERT_EQ(game.scene(), "1");
    EXPECT_EQ(time_scale(game), 1) << "the new scene's clock runs";
    game.click("Canvas/MenuButton");
    ASSERT_TRUE(game.step_until_scene("main_menu", 120));
    EXPECT_EQ(time_scale(game), 1);
}

// The store opened from the failure panel gives back the stopped time it found.
TEST(ScreensInTheGame, TheStoreOverTheFailurePanelLeavesTheLostRaceStopped) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    game.start_race_with_autopilot();
    game.ok({{"cmd", "autopilot"}, {"leave_track_after", 1}});
    ASSERT_TRUE(game.step_until_result(60));
    // step_until_result also stops at the revive offer, so this second wait leaves the offer
    // unanswered for up to 420 frames until the failure panel is up.
    ASSERT_TRUE(game.step_until([&] { return game.active(kHud + "FailPanel"); }, 7 * 60, 10));
    game.step(2);
    game.close_interstitial();
    // The stopped clock is the starting point for the loop: without it, the zeros checked there
    // would not show that the store restored anything.
    ASSERT_EQ(time_scale(game), 0);
    // Both ways out of the store are tried in the same lost race. The second pass needs the
    // failure panel left by the first, as the shop button sits on it.
    for (const char* leave_by : {"PlayButton", "BackButton"}) {
        SCOPED_TRACE(leave_by);
        game.click(kHud + "FailPanel/ShopButton");
        ASSERT_TRUE(game.active("StorePanel"));
        game.click(std::string("StorePanel/") + leave_by);
        game.step(2);
        EXPECT_EQ(time_scale(game), 0);
        EXPECT_TRUE(game.active(kHud + "FailPanel")) << "the way on from a lost race is there";
    }
}

}  // namespace
}  // namespace zd::test
