/*
 * Fires the gun at the last target it was given, at most one shot per call. start_firing checks
 * that the race runs, shoot checks the clock and picks a muzzle point, and the gun's mode then
 * decides between a plain shot, a burst bullet and a rocket. In a rocket gun the draw of the next
 * mode also switches fire_rate, so the mode and the pause change together.
 */
#include "combat/car_gun.h"

#include "combat/bullets.h"
#include "combat/combat_calls.h"
#include "race/game_starter.h"

namespace zd {

void enemy_weapon_controller::describe(Describe<enemy_weapon_controller>& d) {
    d.ZD_FIELD(fire_rate)
        .ZD_FIELD(next_fire_time)
        .ZD_FIELD(has_rocket)
        .ZD_FIELD(simple_fire_rate)
        .ZD_FIELD(rocket_fire_rate)
        .ZD_FIELD(fire_rocket_on)
        .ZD_FIELD(number_of_fire)
        .ZD_FIELD(bullet_counter)
        .ZD_FIELD(_target)
        .ZD_FIELD(can_fire)
        .ZD_FIELD(bullet_pos)
        .ZD_FIELD(bullet)
        .ZD_FIELD(rocket)
        .ZD_FIELD(muzzle)
        .ZD_FIELD(MuzzleOuter)
        .ZD_FIELD(Turret_gun_lookat)
        .ZD_OP(set_target_position)
        .ZD_OP(start_firing);
}

void enemy_weapon_controller::start() {
    if (!has_rocket) return;
    // The configured rate has to be saved before the first draw overwrites fire_rate, or bullet
    // mode would run at a rate of 0.
    simple_fire_rate = fire_rate;
    rocket_fire_rate = kRocketFireRate;
    set_rocket_mode(engine().random().int_inclusive(0, 1) == 1);
}

void enemy_weapon_controller::start_firing() {
    if (!engine().run_wide<game_starter>().is_Race_Begin) return;
    can_fire = true;
    shoot();
}

void enemy_weapon_controller::shoot() {
    const double now = combat::scaled_now(engine().time());
    // next_fire_time holds the last shot's time: after a shot at 10 with a rate of 3, the next one
    // comes only past 13.
    if (!(now > next_fire_time + fire_rate)) return;
    // Stamped before the muzzle lookup, so an empty muzzle list or entry still uses up the
    // interval.
    next_fire_time = now;
    Object* point = pick_muzzle_point();
    if (!point) return;
    if (!has_rocket)
        fire_bullet_at_target(*point);
    else if (fire_rocket_on)
        fire_rocket(*point);
    else
        fire_burst_bullet(*point);
}

Object* enemy_weapon_controller::pick_muzzle_point() {
    if (bullet_pos.empty()) return nullptr;
    const int n = static_cast<int>(bullet_pos.size());
    return bullet_pos[static_cast<std::size_t>(engine().random().int_range(0, n))].get();
}

void enemy_weapon_controller::fire_bullet_at_target(Object& point) {
    aim(engine().instantiate(bullet, point.position(), Quat(1, 0, 0, 0)));
    if (Object* turret = Turret_gun_lookat.get()) combat::look_at(*turret, _target);
    combat::tell_sound_object(engine(), "play_fire");
    if (Object* outer = MuzzleOuter.get())
        if (Object* flash = engine().instantiate(muzzle, outer->position(), object().rotation()))
            flash->set_parent(outer, true);
}

// A rocket gun's shots fly at the target as the plain gun's do: left with their template's
// target they would all head for the middle of the world.
void enemy_weapon_controller::aim(Object* shot) {
    if (!shot) return;
    if (auto* mover = shot->get_component<enemy_bullet_mover>()) {
        mover->set_enabled(true);
        mover->target = _target;
    }
    combat::look_at(*shot, _target);
}

void enemy_weapon_controller::fire_burst_bullet(Object& point) {
    aim(engine().instantiate(bullet, point.position(), point.rotation()));
    ++number_of_fire;
    // The 50th bullet sets the count back to 0 and draws; bullet_counter runs on across bursts.
    draw_mode(kBurstLength);
    ++bullet_counter;
}

void enemy_weapon_controller::fire_rocket(Object& point) {
    aim(engine().instantiate(rocket, point.position(), Quat(1, 0, 0, 0)));
    ++number_of_fire;
    // A limit of 1 means a draw after each rocket, so rockets can follow one another.
    draw_mode(1);
}

void enemy_weapon_controller::draw_mode(int limit) {
    if (number_of_fire < limit) return;
    number_of_fire = 0;
    set_rocket_mode(engine().random().int_inclusive(0, 1) == 1);
}

void enemy_weapon_controller::set_rocket_mode(bool on) {
    fire_rocket_on = on;
    fire_rate = on ? rocket_fire_rate : simple_fire_rate;
}

}  // namespace zd
