#pragma once

namespace zd {

// Registers every component type of the engine and the game, and installs the asset loaders,
// once per process. The app and the test fixtures call this.
void register_all_types();

// Each folder's own registration, made at build time from its ZD_COMPONENT declarations
// (cmake/register_types.cmake); register_all_types() runs them in this order.
void register_physics_types();
void register_vehicle_types();
void register_ui_types();
void register_render_types();
void register_audio_types();
void register_adnet_types();
void register_anim_types();
void register_common_types();
void register_race_types();
void register_game_audio_types();
void register_hud_types();
void register_replay_types();
void register_ads_types();
void register_presentation_types();
void register_menus_types();
void register_analytics_types();
void register_combat_types();

}  // namespace zd
