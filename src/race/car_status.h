#pragma once
// The state of every car in a race: on the player's car it decides how the race ends, records
// checkpoints, feeds the air-time display and the reset button; on an opponent it tracks
// whether it is ahead of the player and takes damage.

#include "platform/core/engine.h"
#include "race/vehicle_level_script.h"

namespace zd {

class Button;
class GameManager;
class RaceHud;
class VehicleController;
class checkRamp;

class CarStatus : public Behaviour {
    ZD_COMPONENT(CarStatus, Behaviour)
public:
    static void describe(Describe<CarStatus>& d);

    bool Is_AiCar = false;
    int Ai_CarHealth = 100;
    TemplateRef Explosion;
    TemplateRef Destroyed_Car;
    Ref<Object> Hit_Effect;
    bool in_FrontOfPlayer = false;
    std::vector<Ref<Object>> animation_Cameras;
    Ref<Object> lights;
    Ref<Object> colliders;
    Ref<Object> checkRampCollider;
    float _timer = 0;
    bool _once = false;
    bool check = false;
    bool _Once = false;
    Ref<VehicleController> MyPlayer;
    Ref<Object> gui_script;  // the race HUD's object (InGameGUI and GameManager)
    Ref<GameManager> game_manager;
    Ref<Vehicle_LevelScript> Level_Script;

    // Flight time per rise of the air-time points: a short hop ends unrated, a good jump
    // reaches "GOOD AIR TIME" and the longest jumps of the shipped levels "INSANE AIR TIME".
    static constexpr float kAirSecondsPerUpdate = 0.2f;

    void awake() override;
    void start() override;
    void update() override;
    void on_disable() override { stop_sequences(); }
    void on_destroy() override { stop_sequences(); }
    void on_trigger_enter(const Contact& contact) override;

    void Enable_Animation_Camera(int n);
    void off_Animation_Cam();
    void make_damage(int amount);
    void End_Game();
    void End_Game_Fail();

private:
    Sequence enable_colliders_later();
    Sequence end_after_slow_motion();
    Sequence flash_off();
    void air_time_step();
    RaceHud* hud() const;
    checkRamp* ramp_sensor() const;
    Ref<Button> refresh_button_ref_;
};

// A second kind of end trigger that ends the game at once.
class Car_Level_Fail_Complete : public Behaviour {
    ZD_COMPONENT(Car_Level_Fail_Complete, Behaviour)
public:
    static void describe(Describe<Car_Level_Fail_Complete>& d);
    Ref<GameManager> game_manager;
    void start() override;
    void on_trigger_enter(const Contact& contact) override;
    void on_collision_enter(const Contact& contact) override;

private:
    void end(bool won);
};

// Breakable scenery: shatters when a car touches it.
class Break : public Behaviour {
    ZD_COMPONENT(Break, Behaviour)
public:
    static void describe(Describe<Break>& d);
    TemplateRef brokenObject;
    float radius = 5;
    float power = 10;
    float upwards = 1;
    void on_trigger_enter(const Contact& contact) override;

private:
    bool broken_ = false;
};

}  // namespace zd
