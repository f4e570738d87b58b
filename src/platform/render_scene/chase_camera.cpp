/*
 * Each late update finds the object to follow, works out a place behind and above it, jumps or
 * eases there, then turns to look at it.
 */
#include "platform/render_scene/chase_camera.h"

#include <cmath>

namespace zd {

Object* ChaseCamera::followed() {
    if (Object* t = target.get()) return t;
    // An inactive found object is dropped and searched for anew; an explicit target is kept even
    // while inactive.
    if (Object* t = found_.get(); t && t->active_in_hierarchy()) return t;
    Object* t = engine().find_with_tag("Player");
    if (!t) t = engine().find_with_tag("car");
    found_ = ref(t);
    return t;
}

Vec3 ChaseCamera::place_behind(const Object& t) {
    Vec3 flat = t.forward();
    flat.y = 0;
    // Pointing straight up or down (a loop, a fall) keeps the last heading.
    if (glm::length(flat) > 1e-3f) heading_ = glm::normalize(flat);
    return t.position() - heading_ * distance + kUp * height;
}

void ChaseCamera::late_update() {
    Object* t = followed();
    if (!t) return;
    const Vec3 wanted = place_behind(*t);
    Vec3 at = object().position();
    if (last_followed_.get() != t || glm::length(wanted - at) > snap_distance) {
        at = wanted;
        last_followed_ = ref(t);
    } else {
        const Time& time = engine().time();
        const float dt = unscaled_time ? time.unscaled_delta_time : time.delta_time;
        // The exponential makes the easing independent of the frame rate: damping 6 at dt = 1/60
        // closes 1 - exp(-0.1), about 9.5% of the gap.
        const float k = 1.0f - std::exp(-damping * dt);
        at += (wanted - at) * k;
    }
    object().set_position(at);
    object().set_rotation(look_rotation(t->position() + kUp * look_height - at));
}

}  // namespace zd
