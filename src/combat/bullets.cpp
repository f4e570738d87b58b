#include "combat/bullets.h"

#include "combat/combat_calls.h"
#include "race/game_starter.h"

namespace zd {

void enemy_bullet_mover::describe(Describe<enemy_bullet_mover>& d) {
    d.ZD_FIELD(damage)
        .ZD_FIELD(target)
        .ZD_FIELD(HitParticles);
}

// A bullet that reaches its target stays there.
void enemy_bullet_mover::update() {
    Object& self = object();
    const Vec3 to_target = target - self.position();
    const float distance = glm::length(to_target);
    const float step = kSpeed * engine().time().delta_time;
    // At 150 units a second a 0.02 second frame covers 3 units, so a bullet 2 units away lands
    // exactly on the target instead of overshooting. The same test keeps a distance of 0 out of
    // the division.
    self.set_position(distance <= step ? target : self.position() + to_target / distance * step);
    combat::look_at(self, target);
}

void enemy_bullet_mover::on_trigger_enter(const Contact& contact) {
    Object* hit = contact.other_collider ? contact.other_collider->object_ptr() : contact.other;
    // The pending check matters when a bullet touches several colliders before it is removed:
    // without it each touch would deal damage again.
    if (!hit || !hit->compare_tag("AI_Car") || object().destroy_pending()) return;
    hit->send_message("make_damage", damage);
    combat::tell_sound_object(engine(), "play_hit");
    if (Object* effect = engine().instantiate(HitParticles, object().position(), Quat(1, 0, 0, 0)))
        if (Object* parent = hit->parent()) effect->set_parent(parent, true);
    engine().destroy(&object());
}

void GoForwardDirection::describe(Describe<GoForwardDirection>& d) {
    d.ZD_FIELD(bullet)
        .ZD_FIELD(spawnPoint)
        .ZD_FIELD(fire_rate);
}

// One shot per fire_rate while racing: a shot every frame, as it once was, buried the track
// in bullets; and the aim starts at the spawn point, not at the middle of the world.
void GoForwardDirection::update() {
    Object* spawn = spawnPoint.get();
    if (!bullet || !spawn || !engine().run_wide<game_starter>().is_Race_Begin) return;
    const double now = engine().time().game_clock;
    if (now < next_shot_) return;
    next_shot_ = now + fire_rate;
    Object* shot = engine().instantiate(bullet, spawn->position(), spawn->rotation());
    if (!shot) return;
    if (auto* mover = shot->get_component<enemy_bullet_mover>()) {
        mover->set_enabled(true);
        mover->target = spawn->position() - object().forward() * kReach;
    }
}

}  // namespace zd
