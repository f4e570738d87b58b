// The race scene's placed pieces as a player meets them: slow motion on the landing of a long
// jump, the rocket gun of the turbo car, the start positioner, the numbered waypoints, the
// arrow boards of levels 6 and 10, and the legacy store's first-run values; and the garage
// turntable reached from the car screen once enough levels are won.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

float timescale(PlayedGame& game) {
    return game.ok({{"cmd", "time"}})["timescale"].get<float>();
}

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
    game.ok({{"cmd", "contact"}, {"a", game.player_car()}, {"b", xp[0]["path"]},
             {"phase", "enter"}, {"kind", "trigger"}});
    game.step(2);
    EXPECT_TRUE(game.active(kHud + "XPPanel"));
    EXPECT_FLOAT_EQ(timescale(game), 0.3f) << "slow motion";
    EXPECT_TRUE(game.step_until([&] { return timescale(game) == 1; }, 90)) << "and back";
}

TEST(RaceEffects, TheTurboCarsGunAlsoFiresRockets) {
    PlayedGame game;
    game.set_pref_int("weapons_unlocked_3", 1);
    game.set_pref_int("weapon_sel_1", 3);
    race_until_begun(game, 1);
    const std::string gun = game.player_car() + "/Gun";
    EXPECT_EQ(game.field(gun, "enemy_weapon_controller", "has_rocket"), true);
    EXPECT_EQ(game.field(gun, "enemy_weapon_controller", "rocket"), "combat/rocket");
}

TEST(RaceSetUp, TheLevelPlacesThePlayerNumbersItsWaypointsAndPicksItsArrowBoards) {
    PlayedGame game;
    game.set_pref_int("levels_unlocked", 6);
    race_until_begun(game, 6);
    EXPECT_EQ(game.pref("TankExplosives"), 0) << "the start positioner ran";
    const json points = game.ok({{"cmd", "find"}, {"component", "WayPoint"}})["objects"];
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(game.field(points[1]["path"], "WayPoint", "Id"), 1);
    EXPECT_TRUE(game.active("Props/ScrollingArrows"));
    EXPECT_FALSE(game.active("Props/ScrollingStrip")) << "level 6 turns off its second board";
}

TEST(LegacyStore, ARaceSceneRunFirstGivesItsFirstRunItems) {
    PlayedGame game;
    game.ok({{"cmd", "load"}, {"scene", "2"}});
    EXPECT_EQ(game.pref("air_strike_count"), 4);
    EXPECT_EQ(game.pref("medic_pack_count"), 2);
}

TEST(Garage, OpensFromTheCarScreenOnceSixLevelsAreOpen) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/CarsButton");
    EXPECT_FALSE(game.active("Canvas/Weapon_Selection/GarageButton"));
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
