/*
 * Turns the trigger contacts of a player's sensor into the ground and ramp flags that CarStatus
 * reads, and into changes of gravity and time scale. Gravity goes off on entering a ramp and
 * returns on leaving it or on slowing down.
 */
#include "race/check_ramp.h"

#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {

void checkRamp::describe(Describe<checkRamp>& d) {
    d.ZD_FIELD(isPlayer)
        .ZD_FIELD(onRamp)
        .ZD_FIELD(_isOnGround);
}

void checkRamp::on_trigger_enter(const Contact& contact) {
    if (!isPlayer || !contact.other) return;
    const Object& volume = *contact.other;
    if (volume.compare_tag("ramp")) {
        if (auto* body = car_body()) body->set_use_gravity(false);
        onRamp = true;
    } else if (volume.compare_tag("time2")) {
        engine().time().time_scale = kFastZoneScale;
    } else if (volume.compare_tag("time1")) {
        engine().time().time_scale = 1;
    } else if (volume.compare_tag("Ground")) {
        _isOnGround = true;
    }
}

void checkRamp::on_trigger_stay(const Contact& contact) {
    // Repeating the flag during contact corrects it when the car leaves one ground volume while
    // still inside another.
    if (isPlayer && contact.other && contact.other->compare_tag("Ground")) _isOnGround = true;
}

void checkRamp::on_trigger_exit(const Contact& contact) {
    if (!isPlayer || !contact.other) return;
    if (contact.other->compare_tag("ramp")) {
        onRamp = false;
        if (auto* body = car_body()) body->set_use_gravity(true);
        // Leaving a ramp also ends a fast zone, even if no "time1" volume was crossed.
        engine().time().time_scale = 1;
    } else if (contact.other->compare_tag("Ground")) {
        _isOnGround = false;
    }
}

void checkRamp::update() {
    Rigidbody* body = car_body();
    // Checks the body's own gravity flag, not onRamp, so a slow car falls even while still on the
    // ramp.
    if (!body || body->useGravity) return;
    auto* car = body->object().get_component<VehicleController>();
    if (car && car->speed_kmh() < kMinRampSpeedKmh) body->set_use_gravity(true);
}

Rigidbody* checkRamp::car_body() const {
    for (Object* o = &object(); o; o = o->parent())
        if (auto* body = o->get_component<Rigidbody>()) return body;
    return nullptr;
}

}  // namespace zd
