/*
 * Runs the registration functions of the engine and the game in a fixed order, once per process
 * however often it is called.
 */
#include "app/all_types.h"

#include <mutex>

namespace zd {

void register_all_types() {
    static std::once_flag once;
    // A second thread calling at the same time waits here until the first has finished, so it
    // never goes on with half the types registered.
    std::call_once(once, [] {
        // The engine's types first, then the game's from the bottom layer up.
        register_physics_types();
        register_vehicle_types();
        register_ui_types();
        register_render_types();
        register_audio_types();
        register_adnet_types();
        register_anim_types();
        register_common_types();
        register_race_types();
        register_game_audio_types();
        register_hud_types();
        register_replay_types();
        register_ads_types();
        register_presentation_types();
        register_menus_types();
        register_analytics_types();
        register_combat_types();
    });
}

}  // namespace zd
