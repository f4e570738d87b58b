/*
 * Declares a race over once and passes the result on: call_game_end plays the matching sound and,
 * after a short wait, sends "game_is_ended" to its own object. Callers must set is_game_status
 * first, as player_won and player_dead do.
 */
#include "race/game_manager.h"

#include "common/prefs.h"

namespace zd {

void GameManager::describe(Describe<GameManager>& d) {
    d.ZD_RUN_WIDE(level_no)
        .ZD_RUN_WIDE(level_start_count)
        .ZD_RUN_WIDE(weapon_upgrade_no)
        .ZD_FIELD(is_game_status)
        .ZD_FIELD(game_end_called)
        .ZD_OP(call_game_end)
        .ZD_OP(player_won)
        .ZD_OP(player_dead)
        .ZD_OP(game_lost_called)
        .ZD_OP(is_game_ended);
}

void GameManager::call_game_end() {
    // Win and loss can both be reported; only the first call starts the ending.
    if (game_end_called) return;
    game_end_called = true;
    start_sequence(send_msg_for_game_end(), "send_msg_for_game_end");
    if (Object* sound = engine().find_with_tag("interactive_sound"))
        sound->send_message(is_game_status ? "play_mission_accomplished"
                                           : "play_generic_mission_fail");
}

Sequence GameManager::send_msg_for_game_end() {
    co_await wait_seconds(0.1);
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
    d.ZD_RUN_WIDE(sound_volume).ZD_RUN_WIDE(music_volume).ZD_RUN_WIDE(make_character_selection);
}

void level_complete_check::describe(Describe<level_complete_check>& d) {
    d.ZD_FIELD(after_which_level_enable_it);
}

void level_complete_check::check() {
    // With the default of 5 the object is hidden up to 5 unlocked levels and stays from 6 on. This
    // only hides; if something activates the object again, on_enable repeats the test.
    if (after_which_level_enable_it >= prefs::get_int(engine(), saved::levels_unlocked))
        object().set_active(false);
}

}  // namespace zd
