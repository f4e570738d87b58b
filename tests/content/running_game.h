#pragma once
// The shipped game, headless, on a fresh data directory: boots into the main menu and starts a
// race the way a player does, for the checks that content works once it runs.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/driver_ops.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "support/driver_process.h"

namespace zd::test {

class RunningGame : public ::testing::Test {
protected:
    Options options() const {
        Options o;
        o.headless = true;
        o.data_dir = data_dir.path();
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame(Game::kFrameSeconds);
    }
    std::string scene() { return game.engine().scenes().active_name(); }
    // Runs frames until `scene` is the active one, for at most 15 s of game time.
    bool wait_for_scene(const std::string& name) {
        for (int i = 0; i < 900 && scene() != name; ++i) frames(1);
        return scene() == name;
    }
    bool boot_to_main_menu() {
        if (game.start() || !game.load_first_scene() || !wait_for_scene("main_menu")) return false;
        frames(10);
        return true;
    }
    // Level `level` from the main menu, past the start button and the go signal.
    bool start_race(int level) {
        game.engine().run_wide<GameManager>().level_no = level;
        if (!game.engine().scenes().load_now("2")) return false;
        frames(10);
        close_interstitial();
        if (!click("StartPanel/Panel/StartButton")) return false;
        for (int i = 0; i < 900 && !game.engine().run_wide<game_starter>().is_Race_Begin; ++i) {
            close_interstitial();
            frames(1);
        }
        frames(10);
        return game.engine().run_wide<game_starter>().is_Race_Begin;
    }
    // From level 2 a house interstitial comes up; the game holds still under it until the
    // player closes it, once its countdown is over.
    void close_interstitial() {
        if (!shown("CustomInterstitial/Picture")) return;
        for (int i = 0; i < 900 && shown("CustomInterstitial/Picture/Timer"); ++i) frames(1);
        click("CustomInterstitial/Picture/Close");
    }
    // Clicks the button at `path`, as the player would; false when it is not there to click.
    bool click(const std::string& path) {
        Object* o = game.engine().find(path);
        const auto refused = o ? ui::ui_click(*o) : std::optional<std::string>("not found");
        EXPECT_EQ(refused, std::nullopt) << path << " cannot be clicked";
        return !refused;
    }
    bool shown(const std::string& path) {
        Object* o = game.engine().find(path);
        return o && o->active_in_hierarchy();
    }

    TempDir data_dir{"zd_content_live"};  // made before the game, removed after it
    Game game{options()};
};

}  // namespace zd::test
