// Details of the race screen a player meets: one "GO!" at the go signal, under the pause menu;
// a saved car number that names no car drives car 1; a reset on the ground leaves the next
// jump timed; air-time points that follow the flight, not how long the game has run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// The paths of the shown objects named `name`.
std::vector<std::string> shown_named(PlayedGame& game, const std::string& name) {
    std::vector<std::string> paths;
    const json found = game.ok({{"cmd", "find"}, {"name", name}, {"inactive", true}})["objects"];
    for (const auto& o : found)
        if (o["activeInHierarchy"] == true) paths.push_back(o["path"]);
    return paths;
}

bool racing(PlayedGame& game) {
    return game.ok({{"cmd", "static_get"}, {"name", "game_starter.is_Race_Begin"}})["value"] ==
           true;
}

TEST(RaceDetailsInTheGame, OneGoIsShownAtTheGoSignalAndThePauseMenuCoversIt) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    game.start_race_with_autopilot();
    ASSERT_TRUE(game.step_until([&] { return racing(game); }, 10 * 60));
    const auto go = shown_named(game, "Go");
    ASSERT_EQ(go.size(), 1u) << "one GO!, not two copies";
    EXPECT_EQ(go[0].rfind(kHud, 0), 0u) << go[0] << ": the HUD's, drawn before its pause menu";
    game.click(kHud + "Controls/PauseButton");
    game.step(30);
    EXPECT_TRUE(game.active(kHud + "PausePanel"));
    EXPECT_TRUE(shown_named(game, "Go").size() <= 1u);
    const json hud = game.ok({{"cmd", "tree"}, {"path", "RaceHUD"}})["objects"];
    int go_at = -1, pause_at = -1;
    for (int i = 0; i < static_cast<int>(hud.size()); ++i) {
        if (hud[i]["path"] == kHud + "StartEffect") go_at = i;
        if (hud[i]["path"] == kHud + "PausePanel") pause_at = i;
    }
    EXPECT_LT(go_at, pause_at) << "the pause menu is drawn after, over the GO!";
}

TEST(RaceDetailsInTheGame, ASavedCarNumberThatNamesNoCarDrivesCarOne) {
    for (int saved : {7, -2}) {
        SCOPED_TRACE(saved);
        PlayedGame game;
        game.boot_to_menu();
        game.set_pref_int("weapon_sel_1", saved);
        game.open_level(1);
        EXPECT_NE(game.player_car(), "") << "a car to race with";
        EXPECT_EQ(game.field("GameStarter", "game_starter", "playerCarNum"), 1);
        EXPECT_EQ(game.pref("weapon_sel_1"), 1) << "and the save names it";
    }
}

TEST(RaceDetailsInTheGame, AResetOnTheGroundLeavesTheNextJumpTimed) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    game.start_race_with_autopilot();
    ASSERT_TRUE(game.step_until([&] { return racing(game); }, 10 * 60));
    game.step(60);
    game.click(kHud + "Controls/ResetButton");
    const std::string car = game.player_car();
    EXPECT_TRUE(game.step_until(
        [&] { return game.ok({{"cmd", "vehicle"}, {"path", car}})["resetting"] == false; }, 120))
        << "back on its wheels, the reset is over";
    EXPECT_TRUE(game.step_until([&] { return game.active(kHud + "AirTimePanel"); }, 60 * 60, 2))
        << "level 1's jump opens the air-time display";
}

// The first flight of level 1: how many frames the air-time display was up, and its best score.
struct Flight {
    int frames = 0;
    int points = 0;
};

Flight first_flight(PlayedGame& game) {
    Flight flight;
    game.step_until(
        [&] {
            if (!game.active(kHud + "AirTimePanel")) return flight.frames > 0;
            ++flight.frames;
            flight.points = std::max(
                flight.points, game.field("RaceHUD", "InGameGUI", "airTimePoints").get<int>());
            return false;
        },
        90 * 60);
    return flight;
}

// The points rise by 90 to 169 for every 0.2 s (12 frames) of flight, from a start of 100 to
// 249, however long the game has been running before the jump.
TEST(RaceDetailsInTheGame, AirTimePointsFollowTheFlightNotTheTimeSinceStart) {
    for (int idle_seconds : {0, 90}) {
        SCOPED_TRACE(idle_seconds);
        PlayedGame game;
        game.boot_to_menu();
        game.open_level(1);
        game.step(idle_seconds * 60);
        game.start_race_with_autopilot();
        const Flight flight = first_flight(game);
        ASSERT_GT(flight.frames, 30) << "level 1's jump flies";
        const int rises = flight.frames / 12;
        EXPECT_GE(flight.points, 100 + 90 * (rises - 1));
        EXPECT_LE(flight.points, 249 + 169 * (rises + 1));
        EXPECT_GE(flight.points, 450) << "a good jump is rated";
    }
}

// Every level button leads to its own level, and winning it opens the next, up to the last.
TEST(RaceDetailsInTheGame, LevelsPastThirtyAreTheirOwnAndWinningOneOpensTheNext) {
    for (int level : {31, 49}) {
        SCOPED_TRACE(level);
        PlayedGame game;
        game.boot_to_menu();
        game.set_pref_int("levels_unlocked", level);
        game.ok({{"cmd", "load"}, {"scene", "main_menu"}});
        game.open_level(level);
        game.close_interstitial();  // the level start's
        EXPECT_EQ(game.field("GameStarter", "game_starter", "level_no"), level) << "not drawn";
        char name[16];
        std::snprintf(name, sizeof name, "level_%02d", level);
        const json built = game.ok({{"cmd", "find"}, {"tag", "Car_Level"}})["objects"];
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0]["path"], name);
        const json win = game.ok({{"cmd", "find"}, {"tag", "win"}})["objects"];
        ASSERT_FALSE(win.empty());
        game.ok({{"cmd", "contact"}, {"a", game.player_car()}, {"b", win[0]["path"]},
                 {"phase", "enter"}, {"kind", "trigger"}});
        ASSERT_TRUE(game.step_until_active(kHud + "SuccessPanel", 10 * 60));
        EXPECT_EQ(game.pref("levels_unlocked"), level + 1);
        game.close_interstitial();
        if (game.active(kHud + "SuccessPanel/RateCheck")) game.click(kHud + "SuccessPanel/RateCheck/NoButton");
        game.click(kHud + "SuccessPanel/NextButton");
        ASSERT_TRUE(game.step_until_scene("main_menu", 10 * 60));
        game.step(2);
        const std::string next = kLevelButton + std::to_string(level + 1);
        EXPECT_EQ(game.field(next, "Button", "interactable"), true) << "the next is open";
    }
}

}  // namespace
}  // namespace zd::test
