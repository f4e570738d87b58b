#pragma once
// Bullets: one that flies to a world point and damages the opponent car it touches on the
// way, and a spawner that fires one bullet every frame.

#include "platform/core/engine.h"

namespace zd {

class enemy_bullet_mover : public Behaviour {
    ZD_COMPONENT(enemy_bullet_mover, Behaviour)
public:
    static void describe(Describe<enemy_bullet_mover>& d);

    static constexpr float kSpeed = 150;  // units per scaled second

    int damage = 10;
    Vec3 target{0};
    TemplateRef HitParticles;

    void update() override;
    void on_trigger_enter(const Contact& contact) override;
};

// The fixed nose gun: while the race runs it fires the bullet template from spawnPoint every
// fire_rate seconds of game time, aimed 1000 units along the holder's backward direction from
// the spawn point (the holder is mounted facing the car's rear).
class GoForwardDirection : public Behaviour {
    ZD_COMPONENT(GoForwardDirection, Behaviour)
public:
    static void describe(Describe<GoForwardDirection>& d);

    static constexpr float kReach = 1000;

    TemplateRef bullet;
    Ref<Object> spawnPoint;
    float fire_rate = 0.25f;  // seconds of game time between two shots

    void update() override;

private:
    double next_shot_ = 0;  // game clock of the next shot
};

}  // namespace zd
