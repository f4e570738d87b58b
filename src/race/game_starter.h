#pragma once
// Builds the chosen level with the selected car, runs the start press, the flag and the
// countdown, and respawns or resets the player's car.

#include "common/ad_caller.h"
#include "platform/core/engine.h"
#include "race/vehicle_level_script.h"

namespace zd {

class game_starter : public Behaviour, public AdCaller {
    ZD_COMPONENT(game_starter, Behaviour)
public:
    static void describe(Describe<game_starter>& d);

    // Run-wide values.
    struct RunWide {  // one set per run: engine().run_wide<game_starter>()
        bool is_Race_Begin = false;
        bool is_level_restart = false;
    };

    // Scene data.
    std::vector<TemplateRef> levels;
    std::vector<Ref<Object>> environments;
    std::vector<TemplateRef> players;
    std::vector<TemplateRef> AI_Cars;
    TemplateRef checkpoint_marker;
    Ref<Object> racing_Flag;
    Ref<Object> start_panel;
    Ref<Object> level_start_countdown_text;
    Ref<Object> level_no_text;

    // Run time.
    int level_no = 0;
    int playerCarNum = 1;
    int env_Number = 0;
    int AI_Cars_Number = 0;
    Ref<Object> level;
    Ref<Vehicle_LevelScript> Level_Script;
    Ref<Object> Player_Car;
    Ref<Object> AI_car;
    Ref<Object> recentCheckPoint;
    bool player_Spawned = false;
    bool once_called = false;
    Ref<Object> gui;  // the race HUD's object

    void awake() override;
    void start() override;
    void update() override;

    void start_the_game();
    void start_Engine();
    void Reset_Player_Car();
    void revive_OnCheckPoint();
    void Instantiate_Cars();

private:
    Sequence release_after_flag();
    Sequence lower_flag_after_revive();
    void wave_flag();
    void set_handbrake(Object* car, float value);
    void engine_on(Object* car);
};

}  // namespace zd
