// Races in the running game, the autopilot at the wheel and the rest done as a player does it:
// the race screen from the start button to the paid result, and a car that leaves the road,
// is revived for coins at its last checkpoint and still wins.

#include <gtest/gtest.h>

#include <set>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

int clip_count(const json& sounds, const std::string& clip) {
    int n = 0;
    for (const auto& s : sounds) n += s["clip"] == clip;
    return n;
}

// What the race screen showed, looked at every few frames until a result panel is up.
struct RaceScreen {
    std::set<std::string> clock;    // texts of the race clock
    std::set<std::string> ratings;  // air-time ratings shown with the panel
    bool controls_shown = false;

    bool watch(PlayedGame& game) {
        clock.insert(game.text(kHud + "Clock"));
        controls_shown = controls_shown || game.active(kHud + "Controls");
        if (game.active(kHud + "AirTimePanel"))
            if (std::string rating = game.text(kHud + "AirTimePanel/Status"); !rating.empty())
                ratings.insert(rating);
        return game.active(kHud + "SuccessPanel") || game.active(kHud + "FailPanel") ||
               game.active(kHud + "ReviveOffer");
    }
};

TEST(RaceInTheGame, AnAutopilotRaceShowsTheRaceScreenFromStartToPaidResult) {
    const auto data = fresh_temp_dir("zd_e2e_race");
    json coins_before;
    {
        PlayedGame game(data);
        game.boot_to_menu();
        game.open_level(1);
        coins_before = game.pref("total_coins");
        EXPECT_FALSE(game.active(kHud + "Controls")) << "the in-race controls wait for the go";
        EXPECT_EQ(game.text(kHud + "Clock"), "0:00");
        game.step(5 * 60);  // the player looks at the start panel a while
        game.ok({{"cmd", "records"}, {"kind", "sounds"}, {"clear", true}});
        game.start_race_with_autopilot();

        RaceScreen screen;
        ASSERT_TRUE(game.step_until([&] { return screen.watch(game); }, 120 * 60, 2));
        ASSERT_TRUE(game.active(kHud + "SuccessPanel")) << "the autopilot wins level 1";
        EXPECT_TRUE(screen.controls_shown);
        EXPECT_TRUE(screen.clock.count("0:05") && screen.clock.count("0:10")) << "the clock runs";
        EXPECT_FALSE(screen.ratings.empty()) << "the jump is rated on screen";
        for (const auto& rating : screen.ratings)
            EXPECT_TRUE(rating == "GOOD AIR TIME" || rating == "LONG AIR TIME" ||
                        rating == "INSANE AIR TIME")
                << rating;
        const json sounds = game.records("sounds");
        EXPECT_EQ(clip_count(sounds, "checkpoint"), 2) << "both checkpoints of level 1 passed";
        EXPECT_EQ(clip_count(sounds, "win"), 1);
        EXPECT_EQ(game.field("GameStarter", "game_starter", "recentCheckPoint"),
                  "level_01/CheckPoints/CheckPoint_001");

        game.step(120);  // the slow motion of the win, then the coins count up
        const int paid = std::stoi(game.text(kHud + "SuccessPanel/Coins"));
        EXPECT_GE(paid, 450) << "the newest low level pays 450 to 499";
        EXPECT_LE(paid, 499);
        EXPECT_EQ(game.pref("total_coins"), coins_before.get<int>() + paid);
        EXPECT_EQ(game.pref("levels_unlocked"), 2);
        EXPECT_TRUE(screen.clock.count(game.text(kHud + "SuccessPanel/TimeTaken")))
            << "the time taken is the clock at the finish";
        game.ok({{"cmd", "quit"}});
    }
    PlayedGame next_run(data);
    EXPECT_GT(next_run.pref("total_coins").get<int>(), coins_before.get<int>() + 449);
    EXPECT_EQ(next_run.pref("levels_unlocked"), 2);
    std::filesystem::remove_all(data);
}

TEST(RaceInTheGame, OffTheTrackTheCarIsRevivedForCoinsAtItsLastCheckpointAndWins) {
    PlayedGame game;
    game.boot_to_menu();
    game.set_pref_int("total_coins", 620);
    game.open_level(1);
    game.start_race_with_autopilot();
    game.ok({{"cmd", "autopilot"}, {"leave_track_after", 1}});

    ASSERT_TRUE(game.step_until_result(60));
    ASSERT_TRUE(game.active(kHud + "ReviveOffer")) << "a lost car is offered a revive";
    EXPECT_EQ(game.ok({{"cmd", "autopilot"}})["left_track"], true);
    EXPECT_EQ(game.player_car(), "") << "the car that fell is gone";
    const json checkpoint = game.field("GameStarter", "game_starter", "recentCheckPoint");
    EXPECT_EQ(checkpoint, "level_01/CheckPoints/CheckPoint_000");

    game.click(kHud + "ReviveOffer/PayButton");
    game.step(2);
    EXPECT_EQ(game.pref("total_coins"), 120) << "a revive costs 500 coins";
    EXPECT_FALSE(game.active(kHud + "ReviveOffer"));
    ASSERT_NE(game.player_car(), "");
    const json car = game.ok({{"cmd", "transform"}, {"path", game.player_car()}})["position"];
    const json at = game.ok({{"cmd", "transform"}, {"path", checkpoint}})["position"];
    for (int axis : {0, 2}) EXPECT_NEAR(car[axis].get<double>(), at[axis].get<double>(), 3.0);

    ASSERT_TRUE(game.step_until_result(60));
    ASSERT_TRUE(game.active(kHud + "SuccessPanel")) << "the revived car finishes";
    game.step(120);
    const int paid = std::stoi(game.text(kHud + "SuccessPanel/Coins"));
    EXPECT_EQ(game.pref("total_coins"), 120 + paid);
    EXPECT_EQ(game.pref("levels_unlocked"), 2);
    int revives = 0;
    for (const auto& event : game.records("analytics"))
        if (event["name"] == "zd00_Level_Revive") {
            EXPECT_EQ(event["params"], json({{"revive_", 1}}));
            ++revives;
        }
    EXPECT_EQ(revives, 1);
}

}  // namespace
}  // namespace zd::test
