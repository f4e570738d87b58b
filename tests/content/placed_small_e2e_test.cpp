// The small behaviours where a player meets them: the race's mouse pointer, the one ads object
// of a run, the main menu's info button, the car screen's rim colours and the effects that stay
// where they were made.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

TEST(SmallBehaviours, TheRacePointerStaysShownUntilKeysDrive) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    EXPECT_FALSE(game.field("PointerHide", "material_changer", "cursor_hidden").get<bool>())
        << "the mouse still presses the on-screen controls";
}

TEST(SmallBehaviours, BootingAgainKeepsOneAdsObject) {
    PlayedGame game;
    game.boot_to_menu();
    // The second boot runs in the same game, so an object that outlives the first menu meets the
    // one the menu would bring again.
    game.boot_to_menu();
    // Inactive objects are asked for too, so a duplicate that was merely switched off would still
    // be counted.
    const json found = game.ok({{"cmd", "find"}, {"name", "AdsObject"}, {"inactive", true}})["objects"];
    EXPECT_EQ(found.size(), 1u) << found.dump();
    EXPECT_TRUE(game.ok({{"cmd", "find"}, {"tag", "ads_obj"}})["objects"].size() == 1);
}

// The colour comes back as a list of red, green, blue and alpha, so index 3 is the alpha.
float label_alpha(PlayedGame& game, const std::string& label) {
    return game.field(label, "Text", "color")[3].get<float>();
}

TEST(SmallBehaviours, TheInfoButtonTucksThePrivacyButtonAwayAndBringsItBackFadingIn) {
    PlayedGame game;
    game.boot_to_menu();
    const std::string slide = "Canvas/MainPanel/PrivacySlide", privacy = slide + "/PrivacyButton";
    const std::string info = "Canvas/MainPanel/InfoButton";
    // The first fade has to finish here. Otherwise the low alpha checked after the second click
    // could be left over from the menu's opening.
    ASSERT_TRUE(game.step_until([&] { return label_alpha(game, privacy + "/Label") > 0.99f; }, 60))
        << "shown, its label faded in, when the menu opens";
    game.records("anim", true);
    game.click(info);
    EXPECT_TRUE(game.step_until([&] { return !game.active(privacy); }, 40)) << "tucked away";
    // Only the last two records are compared, so earlier ones do not matter. The size check comes
    // first because size() - 2 is unsigned and would wrap round on a shorter list.
    const json flags = game.records("anim");
    ASSERT_GE(flags.size(), 2u) << flags.dump();
    EXPECT_EQ(flags[flags.size() - 2], json({{"path", slide}, {"name", "move_out"}, {"value", false}}));
    EXPECT_EQ(flags.back(), json({{"path", slide}, {"name", "move_back"}, {"value", true}}));

    game.click(info);
    // Three steps are enough for the button to be active again but leave the fade under half. A
    // longer wait could let the alpha pass 0.5 before it is read.
    game.step(3);
    EXPECT_TRUE(game.active(privacy)) << "out again";
    EXPECT_LT(label_alpha(game, privacy + "/Label"), 0.5f) << "its label fading in";
    EXPECT_TRUE(game.step_until([&] { return label_alpha(game, privacy + "/Label") > 0.99f; }, 60));
    game.click(privacy);
    EXPECT_FALSE(game.records("urls").empty()) << "and it still opens the privacy policy";
}

TEST(SmallBehaviours, ARocketsLaunchSmokeStaysWhereItWasFired) {
    PlayedGame game;
    // Both prefs are written before the boot, so they are in place whenever the menu or the race
    // first reads them.
    game.set_pref_int("weapons_unlocked_3", 1);
    game.set_pref_int("weapon_sel_1", 3);
    game.boot_to_menu();
    game.open_level(1);
    game.close_interstitial();
    game.start_race_with_autopilot();
    // Firing waits for the race to begin, for at most 15 * 60 = 900 steps.
    ASSERT_TRUE(game.step_until(
        [&] { return game.ok({{"cmd", "static_get"}, {"name", "game_starter.is_Race_Begin"}})["value"] == true; },
        15 * 60));
    const std::string gun = game.player_car() + "/Gun";
    // The rocket flag is set before start_firing is called, so it already holds when firing
    // starts.
    game.ok({{"cmd", "set"}, {"path", gun}, {"component", "enemy_weapon_controller"},
             {"field", "fire_rocket_on"}, {"value", true}});
    game.ok({{"cmd", "call"}, {"path", gun}, {"component", "enemy_weapon_controller"},
             {"method", "start_firing"}});
    game.step(2);
    const auto position = [&](const std::string& path) {
        return game.ok({{"cmd", "transform"}, {"path", path}})["position"];
    };
    const json smoke = game.ok({{"cmd", "find"}, {"name", "LaunchSmoke"}})["objects"];
    ASSERT_EQ(smoke.size(), 1u) << "a rocket was fired";
    // A path without a slash means the smoke has no parent, so it cannot be carried along by the
    // rocket or the gun.
    const std::string path = smoke[0]["path"];
    EXPECT_EQ(path, "LaunchSmoke") << "left the rocket";
    const json rocket = game.ok({{"cmd", "find"}, {"name", "rocket"}})["objects"];
    ASSERT_FALSE(rocket.empty());
    // Both positions are taken before the same 12 steps, so one stretch of time shows the smoke
    // still and the rocket moving.
    const json smoke_at = position(path), rocket_at = position(rocket[0]["path"]);
    game.step(12);
    EXPECT_EQ(position(path), smoke_at) << "the smoke stays put";
    EXPECT_NE(position(rocket[0]["path"]), rocket_at) << "while the rocket flies on";
    // By now 2 + 12 + 40 = 54 steps have passed since the shot.
    game.step(40);
    EXPECT_TRUE(game.ok({{"cmd", "find"}, {"name", "LaunchSmoke"}})["objects"].empty()) << "and clears";
}

}  // namespace
}  // namespace zd::test
