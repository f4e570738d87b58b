// A new player's first games in the running game, with nothing but clicks on the buttons the
// screen shows (the autopilot drives the car): the saved state afterwards is what the result
// rules make of it, and the event log holds what the reporters report.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// One JSON document per line, in the order written. A file that cannot be opened gives an empty
// list, while a blank or broken line makes `json::parse` throw.
std::vector<json> event_log(const std::filesystem::path& data_dir) {
    std::ifstream in(data_dir / "analytics" / "events.jsonl");
    std::vector<json> events;
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
}

// Two processes share one data directory: the first plays, the second reads what was saved.
// `paid[1]` to `paid[3]` hold the first wins and `paid[0]` the replay, so the saved coins must
// have grown by 1375 (3 * 450 + 25) to 1522 (3 * 499 + 25).
TEST(FirstGames, LevelsOneToThreeAndAReplayByClicksPayAndUnlockAsTheRulesSay) {
    const auto data = fresh_temp_dir("zd_e2e_playthrough");
    json start_coins;
    int paid[4] = {};
    {
        PlayedGame game(data);
        game.boot_to_menu();
        start_coins = game.pref("total_coins");
        game.click("Canvas/MainPanel/PlayButton");
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_TRUE(game.active(kLevelButton + std::to_string(level)))
                << "next opens the level selection with the new level unlocked";
            EXPECT_FALSE(game.active(kLevelButton + std::to_string(level + 1)));
            // Leaves by the default `NextButton`, which brings back the level selection, so the
            // next round finds its level button without pressing play again.
            paid[level] = game.play_level_by_clicks(level);
        }
        paid[0] = game.play_level_by_clicks(1, "HomeButton");  // a replay
        EXPECT_TRUE(game.active("Canvas/MainPanel"));
        game.ok({{"cmd", "quit"}});
    }
    for (int level = 1; level <= 3; ++level) {
        EXPECT_GE(paid[level], 450) << "the newest of the low levels pays 450 to 499";
        EXPECT_LE(paid[level], 499);
    }
    EXPECT_EQ(paid[0], 25) << "a replay pays 25";

    PlayedGame next_run(data);
    EXPECT_EQ(next_run.pref("total_coins"),
              start_coins.get<int>() + paid[0] + paid[1] + paid[2] + paid[3]);
    // Level 1 is open from the start and each of the three first wins opens one more; the replay
    // of level 1 opens none.
    EXPECT_EQ(next_run.pref("levels_unlocked"), 4);
    EXPECT_EQ(next_run.pref("level_start_count"), 4) << "levels 1 to 3 were started";
    std::filesystem::remove_all(data);
}

TEST(FirstGames, AFirstRunOfLevelsOneAndTwoWritesTheExpectedEventLog) {
    const auto data = fresh_temp_dir("zd_e2e_events");
    std::string account;
    {
        PlayedGame game(data);
        game.boot_to_menu();
        // Has to be read while the game runs, because it is a component's field and the expected
        // event names below start with it.
        account = game.field("AdsObject", "Get_Data_From_Server", "account_name_is");
        game.click("Canvas/MainPanel/PlayButton");
        game.play_level_by_clicks(1);
        game.play_level_by_clicks(2);
        game.ok({{"cmd", "quit"}});
    }
    ASSERT_FALSE(account.empty());
    auto event = [](std::string name, json params) {
        return json{{"name", std::move(name)}, {"params", std::move(params)}};
    };
    // The order matters, since arrays are compared element by element. Level 1 gives start, ad 1
    // and complete; level 2 gives ad 2, start, ad 3 and complete; with the resolution event in
    // front that makes eight lines. The ad count runs on across levels. The space at the end of
    // "ScreenResolution " is part of the logged name.
    const json expected = {
        event("ScreenResolution ", {{"Width*Height", "1280x720"}}),
        event(account + "_Level_Start", {{"level_number", 1}}),
        event(account + "_For_Home", {{"_Ad_count", 1}}),  // the level-end house ad
        event(account + "_Level_Complete", {{"level_number", 1}}),
        event(account + "_For_Home", {{"_Ad_count", 2}}),  // level 2's level-start house ad
        event(account + "_Level_Start", {{"level_number", 2}}),
        event(account + "_For_Home", {{"_Ad_count", 3}}),
        event(account + "_Level_Complete", {{"level_number", 2}}),
    };
    json logged = json::array();
    const auto lines = event_log(data);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Keeps only name and params, so that the fields checked separately below do not enter the
        // comparison with `expected`.
        logged.push_back(event(lines[i]["name"], lines[i]["params"]));
        // Sequence numbers start at 1 and have no gaps: the line at index 0 carries 1, the eighth
        // carries 8.
        EXPECT_EQ(lines[i]["sequence"], i + 1);
        EXPECT_EQ(lines[i]["install_id"], lines[0]["install_id"]);
    }
    EXPECT_EQ(logged, expected);
    std::filesystem::remove_all(data);
}

TEST(FirstGames, EveryOpeningOfTheItemStoreIsReported) {
    PlayedGame game;
    game.boot_to_menu();
    // Drops what the boot recorded, so the list compared at the end holds only what the two visits
    // to the store add.
    game.records("analytics", true);
    // The second round shows that a repeated opening is reported again; the exact comparison below
    // would also fail on an event for closing the store.
    for (int i = 0; i < 2; ++i) {
        game.click("Canvas/MainPanel/StoreButton");
        game.step(2);
        ASSERT_TRUE(game.active("StorePanel"));
        game.click("StorePanel/BackButton");
        game.step(2);
    }
    const json opened = {{"name", "store_opened"}, {"params", {{"store_type", "soft_currency"}}}};
    EXPECT_EQ(game.records("analytics"), json::array({opened, opened}));
}

}  // namespace
}  // namespace zd::test
