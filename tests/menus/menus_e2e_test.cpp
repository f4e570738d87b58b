// The menus in the running game, through the automation driver: from the boot to the second
// level and into a second run on the same saved state.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/driver_process.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

class Game {
public:
    explicit Game(const std::filesystem::path& data_dir) : game_({"--seed", "5"}, data_dir) {}

    json ok(json request) { return game_.ok(std::move(request)); }
    std::string scene() { return ok({{"cmd", "scene"}})["name"].get<std::string>(); }
    // Steps frame by frame until the scene is active; false after `frames`.
    bool step_until_scene(const std::string& name, int frames) {
        for (int i = 0; i < frames && scene() != name; ++i) ok({{"cmd", "step"}, {"frames", 1}});
        return scene() == name;
    }
    bool active(const std::string& path) {
        json found = ok({{"cmd", "find"}, {"path", path}, {"inactive", true}})["objects"];
        return !found.empty() && found[0]["activeInHierarchy"] == true;
    }
    bool step_until_active(const std::string& path, int frames) {
        for (int i = 0; i < frames && !active(path); ++i) ok({{"cmd", "step"}, {"frames", 1}});
        return active(path);
    }
    void click(const std::string& path) { ok({{"cmd", "click"}, {"path", path}}); }
    json pref(const char* key) { return ok({{"cmd", "prefs_get"}, {"key", key}})["value"]; }
    json level_no() {
        return ok({{"cmd", "static_get"}, {"name", "GameManager.level_no"}})["value"];
    }
    std::string first_with_tag(const char* tag) {
        json found = ok({{"cmd", "find"}, {"tag", tag}})["objects"];
        return found.empty() ? std::string() : found[0]["path"].get<std::string>();
    }
    std::string player_car() {
        return ok({{"cmd", "get"},
                   {"path", "GameStarter"},
                   {"component", "game_starter"},
                   {"field", "Player_Car"}})["value"]
            .get<std::string>();
    }

private:
    DriverProcess game_;
};

const std::string kLevels = "Canvas/LevelSelectionPanel/Grid/Content/Level";

TEST(MenusInTheGame, FromTheBootToLevelTwoAndIntoTheNextRun) {
    const auto data = fresh_temp_dir("zd_menus_e2e");
    json coins;
    {
        Game game(data);
        game.ok({{"cmd", "load"}, {"scene", "preloading"}});
        ASSERT_TRUE(game.step_until_scene("main_menu", 7 * 60));
        game.ok({{"cmd", "step"}, {"frames", 2}});
        ASSERT_TRUE(game.active("Canvas/LanguagesPanel")) << "the first start asks for a language";
        game.click("Canvas/LanguagesPanel/Language1");
        game.click("Canvas/MainPanel/PlayButton");
        game.click(kLevels + "1");
        ASSERT_TRUE(game.step_until_scene("2", 120));
        EXPECT_EQ(game.level_no(), 1);

        game.ok({{"cmd", "step"}, {"frames", 10}});
        game.ok({{"cmd", "contact"},
                 {"a", game.player_car()},
                 {"b", game.first_with_tag("win")},
                 {"phase", "enter"},
                 {"kind", "trigger"}});
        ASSERT_TRUE(game.step_until_active("RaceHUD/SuccessPanel/NextButton", 10 * 60));
        EXPECT_EQ(game.pref("levels_unlocked"), 2);
        coins = game.pref("total_coins");
        EXPECT_GT(coins.get<int>(), 10) << "the win paid coins";

        game.click("RaceHUD/SuccessPanel/NextButton");
        ASSERT_TRUE(game.step_until_scene("main_menu", 10 * 60));
        game.ok({{"cmd", "step"}, {"frames", 2}});
        EXPECT_TRUE(game.active("Canvas/LevelSelectionPanel")) << "next opens the level selection";
        EXPECT_TRUE(game.active(kLevels + "2"));
        game.click(kLevels + "2");
        ASSERT_TRUE(game.step_until_scene("2", 120));
        EXPECT_EQ(game.level_no(), 2);
        EXPECT_EQ(game.ok({{"cmd", "get"},
                           {"path", "GameStarter"},
                           {"component", "game_starter"},
                           {"field", "level_no"}})["value"],
                  2);
        game.ok({{"cmd", "quit"}});
    }
    Game next_run(data);
    EXPECT_EQ(next_run.pref("total_coins"), coins);
    EXPECT_EQ(next_run.pref("levels_unlocked"), 2);
    next_run.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    next_run.click("Canvas/MainPanel/PlayButton");
    EXPECT_TRUE(next_run.active(kLevels + "2"));
    EXPECT_FALSE(next_run.active(kLevels + "3"));
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zd::test
