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

class GoForwardDirection : public Behaviour {
    ZD_COMPONENT(GoForwardDirection, Behaviour)
public:
    static void describe(Describe<GoForwardDirection>& d);

    static constexpr float kReach = 1000;

    TemplateRef bullet;
    Ref<Object> spawnPoint;

    void update() override;
};

}  // namespace zd
