#pragma once
// The single place where a race is declared over, and the run-wide values the race, the menus
// and the audio share.

#include "platform/core/engine.h"

namespace zd {

class GameManager : public Behaviour {
    ZD_COMPONENT(GameManager, Behaviour)
public:
    static void describe(Describe<GameManager>& d);

    // Run-wide values (kept across scene loads, never saved).
    struct RunWide {  // one set per run: engine().run_wide<GameManager>()
        int level_no = 0;
        int level_start_count = 0;
        int weapon_upgrade_no = 0;
    };

    bool is_game_status = false;
    bool game_end_called = false;

    void call_game_end();
    void player_won();
    void player_dead();
    void game_lost_called();
    bool is_game_ended() { return game_end_called; }

    void on_disable() override { stop_sequences(); }
    void on_destroy() override { stop_sequences(); }

private:
    Sequence send_msg_for_game_end();
};

// Run-wide values of the menus, the race HUD and the audio.
class GameManager1 : public Behaviour {
    ZD_COMPONENT(GameManager1, Behaviour)
public:
    static void describe(Describe<GameManager1>& d);
    struct RunWide {  // one set per run: engine().run_wide<GameManager1>()
        float sound_volume = 0;
        float music_volume = 0;
        bool make_character_selection = false;
    };
};

// Hides its object until enough levels are unlocked.
class level_complete_check : public Behaviour {
    ZD_COMPONENT(level_complete_check, Behaviour)
public:
    static void describe(Describe<level_complete_check>& d);
    int after_which_level_enable_it = 5;
    void on_enable() override { check(); }
    void start() override { check(); }

private:
    void check();
};

}  // namespace zd
