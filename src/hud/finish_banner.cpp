/*
 * Hides its own object in the first late update that finds the GameManager reporting the game
 * ended.
 */
#include "hud/finish_banner.h"

#include "race/game_manager.h"

namespace zd {

void FinishBanner::late_update() {
    Object* hud = engine().find_with_tag("ingamegui");
    auto* manager = hud ? hud->get_component<GameManager>() : nullptr;
    if (manager && manager->is_game_ended()) object().set_active(false);
}

}  // namespace zd
