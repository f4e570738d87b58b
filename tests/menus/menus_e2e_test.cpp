// The menus in the running game, through the automation driver: from the boot to the second
// level and into a second run on the same saved state.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

json level_no(PlayedGame& game) {
    return game.ok({{"cmd", "static_get"}, {"name", "GameManager.level_no"}})["value"];
}

// Gives the first match, or an empty string when no object carries the tag, so a missing one
// surfaces in the command that uses the path.
std::string first_with_tag(PlayedGame& game, const char* tag) {
    json found = game.ok({{"cmd", "find"}, {"tag", tag}})["objects"];
    return found.empty() ? std::string() : found[0]["path"].get<std::string>();
}

TEST(MenusInTheGame, FromTheBootToLevelTwoAndIntoTheNextRun) {
    // Both runs use this one folder, so what the second run finds can only have come from the
    // first.
    const auto data = fresh_temp_dir("zd_menus_e2e");
    json coins;
    {
        PlayedGame game(data);
        game.ok({{"cmd", "load"}, {"scene", "preloading"}});
        // Limits are in frames at 60 per second: seven seconds here, ten seconds for the success
        // panel and for the return to the menu.
        ASSERT_TRUE(game.step_until_scene("main_menu", 7 * 60));
        game.step(2);
        ASSERT_TRUE(game.active("Canvas/LanguagesPanel")) << "the first start asks for a language";
        game.click("Canvas/LanguagesPanel/Language1");
        game.click("Canvas/MainPanel/PlayButton");
        game.click(kLevelButton + "1");
        ASSERT_TRUE(game.step_until_scene("2", 120));
        EXPECT_EQ(level_no(game), 1);

        game.step(10);
        // The win is reported as a trigger contact between the car and the object tagged win, so
        // the level need not be driven.
        game.ok({{"cmd", "contact"},
                 {"a", game.player_car()},
                 {"b", first_with_tag(game, "win")},
                 {"phase", "enter"},
                 {"kind", "trigger"}});
        ASSERT_TRUE(game.step_until_active(kHud + "SuccessPanel/NextButton", 10 * 60));
        EXPECT_EQ(game.pref("levels_unlocked"), 2);
        coins = game.pref("total_coins");
        // 10 is what a new player starts with, so anything above it was earned in this race.
        EXPECT_GT(coins.get<int>(), 10) << "the win paid coins";

        game.click(kHud + "SuccessPanel/NextButton");
        ASSERT_TRUE(game.step_until_scene("main_menu", 10 * 60));
        game.step(2);
        EXPECT_TRUE(game.active("Canvas/LevelSelectionPanel")) << "next opens the level selection";
        EXPECT_TRUE(game.active(kLevelButton + "2"));
        game.click(kLevelButton + "2");
        ASSERT_TRUE(game.step_until_scene("2", 120));
        EXPECT_EQ(level_no(game), 2);
        EXPECT_EQ(game.field("GameStarter", "game_starter", "level_no"), 2);
        // The first run quits and leaves its scope before the second one opens the same folder.
        game.ok({{"cmd", "quit"}});
    }
    PlayedGame next_run(data);
    EXPECT_EQ(next_run.pref("total_coins"), coins);
    EXPECT_EQ(next_run.pref("levels_unlocked"), 2);
    next_run.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    next_run.click("Canvas/MainPanel/PlayButton");
    EXPECT_TRUE(next_run.active(kLevelButton + "2"));
    // Winning level 1 opened level 2 only; level 2 was started but not won, so level 3 stays
    // closed.
    EXPECT_FALSE(next_run.active(kLevelButton + "3"));
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zd::test
