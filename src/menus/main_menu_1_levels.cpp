// Starting a level from the main menu: the chosen number becomes the run-wide level and the
// loading panel loads the race scene.

#include "menus/level_unlocked_handler.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"
#include "race/game_manager.h"

namespace zd {

namespace {
constexpr const char* kRaceScene = "2";
}

void main_menu_1::level_btn_pressed(int level) {
    Show_Banner(BANNERTYPE::LevelLoadBanner);
    level_no = level;
    engine().run_wide<GameManager>().level_no = level;
    menus::set_active(level_selection_panel, false);
    play_game();
    sound(&play_btn_Sound::Click);
}

void main_menu_1::LevelButtonPressed(Ref<Object> button) {
    Show_Banner(BANNERTYPE::SimpleBanner);
    Object* pressed = button.get();
    auto* handler = pressed ? pressed->get_component<LevelUnlockedHandler>() : nullptr;
    if (!handler) return;
    level_btn_pressed(handler->MyLevel);
}

void main_menu_1::play_game() {
    Object* panel = loading_panel.get();
    if (!panel) return;
    panel->set_active(true);
    panel->send_message("start_loading", kRaceScene);
}

}  // namespace zd
