// The race scene's placed pieces as a player meets them: slow motion on the landing of a long
// jump, the rocket gun of the turbo car and the nose gun of the hyper car, the parts a destroyed
// opponent's wreck throws off, the blinking pause title, the start positioner, the numbered
// waypoints, the arrow boards of levels 6 and 10, and the legacy store's first-run values; the
// loading screen's tips; and the garage turntable reached from the car screen once enough
// levels are won.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

float timescale(PlayedGame& game) {
    return game.ok({{"cmd", "time"}})["timescale"].get<float>();
}

// The pause button becoming active is taken as the sign that the race runs. The ASSERT macro needs
// a void function, and a failure leaves only this helper, not the test that called it.
void race_until_begun(PlayedGame& game, int level) {
    game.boot_to_menu();
    game.open_level(level);
    game.close_interstitial();
    game.start_race_with_autopilot();
    ASSERT_TRUE(game.step_until_active(kHud + "Controls/PauseButton", 15 * 60));
}

TEST(RaceEffects, TheStuntPopupOfALongJumpBringsAMomentOfSlowMotion) {
    PlayedGame game;
    race_until_begun(game, 1);
    ASSERT_FLOAT_EQ(timescale(game), 1);
    const json xp = game.ok({{"cmd", "find"}, {"tag", "XP"}})["objects"];
    ASSERT_FALSE(xp.empty()) << "level 1 has a stunt gate";
    // The stunt gate is entered by a made-up contact, so no real jump has to succeed.
    game.ok({{"cmd", "contact"}, {"a", game.player_car()}, {"b", xp[0]["path"]},
             {"phase", "enter"}, {"kind", "trigger"}});
    game.step(2);
    EXPECT_TRUE(game.active(kHud + "XPPanel"));
    EXPECT_FLOAT_EQ(timescale(game), 0.3f) << "slow motion";
    // The scale must return to exactly 1, not just near it, within 90 frames.
    EXPECT_TRUE(game.step_until([&] { return timescale(game) == 1; }, 90)) << "and back";
}

TEST(RaceEffects, TheTurboCarsGunAlsoFiresRockets) {
    PlayedGame game;
    // Both the ownership and the selection of car 3 are stored before the boot, so the race starts
    // with that car.
    game.set_pref_int("weapons_unlocked_3", 1);
    game.set_pref_int("weapon_sel_1", 3);
    race_until_begun(game, 1);
    const std::string gun = game.player_car() + "/Gun";
    EXPECT_EQ(game.field(gun, "enemy_weapon_controller", "has_rocket"), true);
    EXPECT_EQ(game.field(gun, "enemy_weapon_controller", "rocket"), "combat/rocket");
}

json transform(PlayedGame& game, const std::string& path) {
    return game.ok({{"cmd", "transform"}, {"path", path}});
}

// Straight-line distance in three dimensions: from (0, 0, 0) to (3, 4, 0) it is the root of 9 +
// 16, which is 5.
float distance(const json& a, const json& b) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<float>() - b[i].get<float>(), 2.0f);
    return std::sqrt(sum);
}

std::vector<std::string> bullets(PlayedGame& game) {
    std::vector<std::string> paths;
    const json found = game.ok({{"cmd", "find"}, {"component", "enemy_bullet_mover"}});
    for (const json& o : found["objects"]) paths.push_back(o["path"]);
    return paths;
}

TEST(RaceEffects, TheHyperCarsNoseGunFiresDownTheRoadOnceTheRaceRuns) {
    PlayedGame game;
    game.set_pref_int("weapons_unlocked_4", 1);
    game.set_pref_int("weapon_sel_1", 4);
    game.boot_to_menu();
    game.open_level(1);
    game.close_interstitial();
    game.step(60);
    EXPECT_TRUE(bullets(game).empty()) << "silent before the start";
    game.start_race_with_autopilot();
    // Waits for the game's own start flag and not for the pause button, so that the 30 frames
    // counted below begin close to the real start.
    ASSERT_TRUE(game.step_until(
        [&] { return game.ok({{"cmd", "static_get"}, {"name", "game_starter.is_Race_Begin"}})["value"] == true; },
        15 * 60));
    game.step(30);

    const json car = transform(game, game.player_car());
    int down_the_road = 0;
    for (const std::string& b : bullets(game)) {
        const json target = game.field(b, "enemy_bullet_mover", "target");
        const float reach = distance(target, car["position"]);
        float along = 0;
        for (int i = 0; i < 3; ++i)
            along += (target[i].get<float>() - car["position"][i].get<float>()) * car["forward"][i].get<float>();
        // Here "along" is the part of the car-to-target vector that lies on the car's forward
        // direction. Above 0.95 of the full distance, the target is within about 18 degrees of
        // straight ahead. For a target 1000 m away it must exceed 950. The 900 m limit leaves out
        // bullets aimed at something nearer.
        if (reach > 900 && along > 0.95f * reach) ++down_the_road;
    }
    EXPECT_GE(down_the_road, 1) << "a shot aimed 1000 m ahead of the car";
    // Firing on every frame would give about 30 bullets; the limit of 4 leaves some room above the
    // one or two expected.
    EXPECT_LE(down_the_road, 4) << "half a second at one shot every 0.3 s, not one a frame";
}

TEST(RaceEffects, ADestroyedOpponentsWreckThrowsOffItsWheelsAndBonnet) {
    PlayedGame game;
    race_until_begun(game, 1);
    const json opponent = game.ok({{"cmd", "find"}, {"tag", "AI_Car"}})["objects"];
    ASSERT_FALSE(opponent.empty());
    // Ten hits of 10 add up to 100 damage.
    for (int hit = 0; hit < 10; ++hit)
        game.ok({{"cmd", "call"}, {"path", opponent[0]["path"]}, {"method", "make_damage"}, {"arg", 10}});
    game.step(2);
    const json wreck = game.ok({{"cmd", "find"}, {"component", "ScatterParts"}})["objects"];
    ASSERT_EQ(wreck.size(), 1u) << "the wreck scatters its parts";
    const std::string root = wreck[0]["path"];
    const json parts = game.field(root, "ScatterParts", "partsToScatter");
    ASSERT_EQ(parts.size(), 5u);
    // The mean distance of the parts from the wreck's root. Measuring from the root takes out the
    // movement of the wreck as a whole, so the value grows only if the parts leave it. Distances
    // of 1, 1, 2, 2 and 4 give 2.
    auto spread = [&] {
        const json middle = transform(game, root)["position"];
        float sum = 0;
        for (const json& part : parts) sum += distance(transform(game, part)["position"], middle);
        return sum / static_cast<float>(parts.size());
    };
    const float before = spread();
    game.step(20);
    EXPECT_GT(spread(), before + 0.5f) << "the parts fly off";
    EXPECT_LT(spread(), 25) << "a few metres, not across the level";
}

TEST(PausePanel, ItsTitleBlinksWhileTheRaceIsPaused) {
    PlayedGame game;
    race_until_begun(game, 1);
    game.click(kHud + "Controls/PauseButton");
    game.close_interstitial();
    // A set of bool holds at most two values, so a size of 2 proves that the title was seen both
    // on and off. The 40 samples, 6 frames apart, cover 240 frames.
    std::set<bool> seen;
    for (int i = 0; i < 40; ++i) {
        game.step(6);
        seen.insert(game.active(kHud + "PausePanel/Title"));
    }
    EXPECT_EQ(seen.size(), 2u) << "shown and hidden in turn over four seconds";
    // The blinking was seen with the time scale at 0, so it must not rely on scaled game time.
    EXPECT_FLOAT_EQ(timescale(game), 0) << "while the game holds still";
}

TEST(LoadingScreen, ShowsATipInThePlayersLanguage) {
    PlayedGame game;
    game.set_pref_int("language_selected", 4);  // German
    game.boot_to_menu();
    game.click("Canvas/MainPanel/PlayButton");
    game.click(kLevelButton + "1");
    // A single frame, because the tip has to be read while the loading screen is still up.
    game.step(1);
    ASSERT_TRUE(game.active("LoadingPanel/Tip"));
    EXPECT_EQ(game.text("LoadingPanel/Tip").rfind("TIPP: ", 0), 0u) << game.text("LoadingPanel/Tip");
}

TEST(RaceSetUp, TheLevelPlacesThePlayerNumbersItsWaypointsAndPicksItsArrowBoards) {
    PlayedGame game;
    // Level 6 has to be unlocked before the boot, since the helper opens it from the menu.
    game.set_pref_int("levels_unlocked", 6);
    race_until_begun(game, 6);
    EXPECT_EQ(game.pref("TankExplosives"), 0) << "the start positioner ran";
    const json points = game.ok({{"cmd", "find"}, {"component", "WayPoint"}})["objects"];
    ASSERT_GE(points.size(), 2u);
    // Ids count from 0 in the order in which the driver finds the waypoints, so the second one has
    // 1.
    EXPECT_EQ(game.field(points[1]["path"], "WayPoint", "Id"), 1);
    EXPECT_TRUE(game.active("Props/ScrollingArrows"));
    EXPECT_FALSE(game.active("Props/ScrollingStrip")) << "level 6 turns off its second board";
}

TEST(LegacyStore, ARaceSceneRunFirstGivesItsFirstRunItems) {
    PlayedGame game;
    // No menu runs first, so these counts must be set up by the race scene alone.
    game.ok({{"cmd", "load"}, {"scene", "2"}});
    EXPECT_EQ(game.pref("air_strike_count"), 4);
    EXPECT_EQ(game.pref("medic_pack_count"), 2);
}

TEST(Garage, OpensFromTheCarScreenOnceSixLevelsAreOpen) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/CarsButton");
    EXPECT_FALSE(game.active("Canvas/Weapon_Selection/GarageButton"));
    // The car screen is left and opened again around the change, so the button is checked on a
    // fresh opening with six levels unlocked.
    game.click("Canvas/Weapon_Selection/BackButton");
    game.set_pref_int("levels_unlocked", 6);
    game.click("Canvas/MainPanel/CarsButton");
    ASSERT_TRUE(game.active("Canvas/Weapon_Selection/GarageButton"));
    game.click("Canvas/Weapon_Selection/GarageButton");
    ASSERT_TRUE(game.step_until_scene("1", 300));
    game.step(2);
    EXPECT_TRUE(game.active("Canvas/TurntablePanel"));
}

}  // namespace
}  // namespace zd::test
