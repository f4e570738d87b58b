/*
 * Finds the sound object by its tag on every message, leaves rotation alone when the target is too
 * close to give a direction, and picks the clock matching the running hook.
 */
#include "combat/combat_calls.h"

namespace zd::combat {

void tell_sound_object(Engine& engine, std::string_view message) {
    if (Object* sound = engine.find_with_tag("interactive_sound")) sound->send_message(message);
}

void look_at(Object& o, Vec3 target) {
    const Vec3 direction = target - o.position();
    if (glm::length(direction) < 1e-6f) return;
    o.set_rotation(look_rotation(direction));
}

double scaled_now(const Time& time) {
    return time.in_fixed_step ? time.fixed_clock : time.game_clock;
}

}  // namespace zd::combat
