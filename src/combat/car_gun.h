#pragma once
// The player car's automatic gun. The targeting zone around the car aims it at the opponent
// and asks it to fire at every physics step; the gun keeps to its fire rate. A gun with
// rockets fires bursts of bullets and single rockets, choosing the next mode at random.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class enemy_weapon_controller : public Behaviour {
    ZD_COMPONENT(enemy_weapon_controller, Behaviour)
public:
    static void describe(Describe<enemy_weapon_controller>& d);

    static constexpr int kBurstLength = 50;  // bullets before the next mode draw
    static constexpr float kRocketFireRate = 3;

    float fire_rate = 0.04f;    // seconds between two shots
    double next_fire_time = 0;  // scaled time of the last shot
    bool has_rocket = false;
    float simple_fire_rate = 0;
    float rocket_fire_rate = kRocketFireRate;
    bool fire_rocket_on = false;
    int number_of_fire = 0;
    int bullet_counter = 0;
    Vec3 _target{0};
    bool can_fire = false;
    std::vector<Ref<Object>> bullet_pos;  // muzzle points
    TemplateRef bullet;
    TemplateRef rocket;
    TemplateRef muzzle;  // muzzle flash
    Ref<Object> MuzzleOuter;
    Ref<Object> Turret_gun_lookat;

    void start() override;

    void set_target_position(Vec3 target) { _target = target; }
    void start_firing();

private:
    void shoot();
    void fire_bullet_at_target(Object& point);
    void fire_burst_bullet(Object& point);
    void aim(Object* shot);
    void fire_rocket(Object& point);
    void draw_mode(int limit);
    void set_rocket_mode(bool on);
    Object* pick_muzzle_point();
};

}  // namespace zd
