/*
 * Leads every way of ending a race into call_game_end, which acts once, plays a sound for the
 * result and shortly afterwards sends that result to the components on its own object. Callers
 * must set is_game_status before calling it.
 */
#include "race/game_manager.h"

#include "common/prefs.h"

namespace zd {

void GameManager::describe(Describe<GameManager>& d) {
    d.static_field("level_no", &level_no)
        .static_field("level_start_count", &level_start_count)
        .static_field("weapon_upgrade_no", &weapon_upgrade_no)
        .field("is_game_status", &GameManager::is_game_status)
        .field("game_end_called", &GameManager::game_end_called)
        .op("call_game_end", &GameManager::call_game_end)
        .op("player_won", &GameManager::player_won)
        .op("player_dead", &GameManager::player_dead)
        .op("game_lost_called", &GameManager::game_lost_called)
        .op("is_game_ended", &GameManager::is_game_ended);
}

void GameManager::call_game_end() {
    // The first call wins; later ones start neither a second sound nor a second message.
    if (game_end_called) return;
    game_end_called = true;
    start_sequence(send_msg_for_game_end(), "send_msg_for_game_end");
    if (Object* sound = engine().find_with_tag("interactive_sound"))
        sound->send_message(is_game_status ? "play_mission_accomplished"
                                           : "play_generic_mission_fail");
}

Sequence GameManager::send_msg_for_game_end() {
    co_await wait_seconds(0.1);
    // The result is read after the wait but the sound was chosen before it, so the flag must not
    // change in between.
    object().send_message("game_is_ended", is_game_status);
}

void GameManager::player_won() {
    is_game_status = true;
    call_game_end();
}

void GameManager::player_dead() {
    is_game_status = false;
    call_game_end();
}

void GameManager::game_lost_called() { player_dead(); }

void GameManager1::describe(Describe<GameManager1>& d) {
    d.static_field("sound_volume", &sound_volume)
        .static_field("music_volume", &music_volume)
        .static_field("make_character_selection", &make_character_selection);
}

void level_complete_check::describe(Describe<level_complete_check>& d) {
    d.field("after_which_level_enable_it", &level_complete_check::after_which_level_enable_it);
}

void level_complete_check::check() {
    // With the default of 5, the object is hidden at 5 unlocked levels and stays at 6. This only
    // hides; nothing here switches the object on again.
    if (after_which_level_enable_it >= prefs::get_int("levels_unlocked")) object().set_active(false);
}

}  // namespace zd
