/*
 * Connects the component's plain fields to a raycast car built on the object's physics body. The
 * car is created on demand and rebuilt when the body's handle changes. Physics steps push tuning
 * and clamped inputs into it and read the remaining nitrous back, while late updates place the
 * wheel models from its poses and count landings. Until the car exists, queries answer with zero,
 * false or the remembered engine state.
 */
#include "platform/vehicle_scene/vehicle_controller.h"

#include <algorithm>

#include "platform/physics_scene/physics_system.h"
#include "platform/physics_scene/rigidbody.h"

namespace zd {

void VehicleController::describe(Describe<VehicleController>& d) {
    d.ZD_FIELD(top_speed)
        .ZD_FIELD(brake_torque)
        .ZD_FIELD(nitrous_reserve)
        .ZD_FIELD(engine_force)
        .ZD_FIELD(mass)
        .ZD_FIELD(chassis_size)
        .ZD_FIELD(wheel_radius)
        .ZD_FIELD(wheel_models)
        .ZD_FIELD(gas)
        .ZD_FIELD(brake)
        .ZD_FIELD(steer)
        .ZD_FIELD(handbrake)
        .ZD_FIELD(boost)
        .ZD_FIELD(control_scheme)
        .ZD_OP(start_engine)
        .ZD_OP(stop_engine)
        .ZD_OP(speed_kmh)
        .ZD_OP(reset_car);
}

bool VehicleController::ensure_car() {
    auto* physics = PhysicsSystem::of(engine());
    if (!physics) return false;
    auto body = physics->body_of(object());
    if (!body) return false;
    if (car_ && chassis_ == body) return true;
    // A new chassis body (first start, or the body was rebuilt): a new raycast vehicle on it.
    bool was_resetting = car_ && car_->resetting();
    vehicle::CarDesc desc;
    desc.mass = mass;
    desc.chassis_half_extents = chassis_size * 0.5f;
    desc.wheel_radius = wheel_radius;
    car_ = std::make_unique<vehicle::RaycastCar>(physics->world(), body, desc);
    chassis_ = body;
    // engine_ outlives any one car, so a stop_engine() made before the car was built, or before a
    // rebuild, still holds.
    if (!engine_) car_->stop_engine();
    car_->set_resetting(was_resetting);
    apply_tuning();
    return true;
}

// Runs every physics step, so edits to these three fields take effect on the next one. Mass,
// chassis size and wheel radius are read only when a car is built. The nitrous reserve is left out
// because its value flows back from the car.
void VehicleController::apply_tuning() {
    if (!car_) return;
    auto& t = car_->tuning();
    t.top_speed_kmh = top_speed;
    t.brake_torque = brake_torque;
    t.engine_force = engine_force;
}

void VehicleController::start() {
    ensure_car();
    // Hands over the starting reserve; from then on fixed_update overwrites the field with the
    // car's own count.
    if (car_) car_->tuning().nitrous_reserve = nitrous_reserve;
}

void VehicleController::fixed_update() {
    if (!ensure_car()) return;
    apply_tuning();
    vehicle::CarInput in;
    in.gas = std::clamp(gas, -1.0f, 1.0f);
    in.brake = std::clamp(brake, 0.0f, 1.0f);
    in.steer = std::clamp(steer, -1.0f, 1.0f);
    // The larger request wins, so the player releasing the key (0) cannot undo a hold by the game
    // (1).
    in.handbrake = std::clamp(std::max(handbrake, handbrake_input), 0.0f, 1.0f);
    car_->set_input(in);
    car_->boost(boost);
    nitrous_reserve = car_->tuning().nitrous_reserve;
    reset_timer += engine().time().fixed_delta_time;
}

void VehicleController::late_update() {
    if (!car_) return;
    if (grounded_wheels() == 0) {
        air_time_ += engine().time().delta_time;
    } else {
        // Counted on the first frame with a wheel down. A 0.3 s hop stays below kLandingAir and
        // changes neither the count nor last_flight_, but its air time is still cleared.
        if (air_time_ >= kLandingAir) {
            last_flight_ = air_time_;
            ++landings_;
        }
        air_time_ = 0;
    }
    // Empty references are skipped, and models past the fourth are ignored.
    for (std::size_t i = 0; i < wheel_models.size() && i < 4; ++i) {
        Object* w = wheel_models[i].get();
        if (!w) continue;
        auto pose = car_->wheel_pose(static_cast<int>(i));
        w->set_position(pose.position);
        w->set_rotation(pose.rotation);
    }
}

// Replaces the last input, which would otherwise stay set in the car. The component's own fields
// keep their values and apply again once it is stepped.
void VehicleController::on_disable() {
    if (car_) car_->set_input({});
}

void VehicleController::on_destroy() { car_.reset(); }

bool VehicleController::engine_on() const { return car_ ? car_->engine_on() : engine_; }

void VehicleController::start_engine() {
    engine_ = true;
    if (car_) car_->start_engine();
}

void VehicleController::stop_engine() {
    engine_ = false;
    if (car_) car_->stop_engine();
}

float VehicleController::speed_kmh() const { return car_ ? car_->abs_speed_kmh() : 0.0f; }

bool VehicleController::wheel_grounded(int wheel) const {
    return car_ && car_->wheel_grounded(wheel);
}

WheelVisual VehicleController::wheel_visual(int wheel) const {
    if (!car_ || wheel < 0 || wheel >= static_cast<int>(wheel_models.size())) return {};
    const Object* model = wheel_models[wheel].get();
    if (!model) return {};
    // Undoing the car's rotation on both the model's rotation and its offset leaves only steer,
    // spin and spring travel, wherever the car stands.
    const Quat to_car = glm::inverse(object().rotation());
    return zd::wheel_visual(to_car * model->rotation(),
                            to_car * (model->position() - object().position()), car_->desc(),
                            wheel);
}

bool VehicleController::wheel_pose(int wheel, Vec3& position, Quat& rotation) const {
    if (!car_ || wheel < 0 || wheel >= 4) return false;
    const auto pose = car_->wheel_pose(wheel);
    position = pose.position;
    rotation = pose.rotation;
    return true;
}

Vec3 VehicleController::velocity() const {
    auto* physics = PhysicsSystem::of(engine());
    // chassis_ can be out of date until ensure_car() next runs, so the body is checked before it
    // is read.
    if (!car_ || !physics || !physics->world().exists(chassis_)) return Vec3(0);
    return physics->world().velocity(chassis_);
}

// Zero unless both rear wheels touch the ground and the car moves at 2.5 m/s or more, so a
// handbrake pulled at a standstill does not count. Otherwise the strongest cause wins: 4 m/s
// sideways gives 0.5, and with slip 0.3 and the handbrake on (0.6) the result is 0.6.
float VehicleController::slide() const {
    if (!car_ || !car_->wheel_grounded(2) || !car_->wheel_grounded(3)) return 0;
    const Vec3 v = velocity();
    const float speed = glm::length(v);
    if (speed < 2.5f) return 0;
    const float sideways = std::abs(glm::dot(v, object().right()));
    const float slip = std::max(car_->wheel_slip(2), car_->wheel_slip(3));
    const float brake = std::max(handbrake, handbrake_input) > 0.5f ? 0.6f : 0.0f;
    return std::clamp(std::max({sideways / 8.0f, slip, brake}), 0.0f, 1.0f);
}

int VehicleController::grounded_wheels() const { return car_ ? car_->grounded_wheels() : 0; }

bool VehicleController::resetting() const { return car_ && car_->resetting(); }

void VehicleController::set_resetting(bool on) {
    if (ensure_car()) car_->set_resetting(on);
}

void VehicleController::reset_car(Ref<Object> direction) {
    Object* d = direction.get();
    reset_car_towards(d ? d->forward() : object().forward());
}

void VehicleController::reset_car_towards(Vec3 direction) {
    if (!ensure_car()) return;
    car_->reset(direction);
    auto* physics = PhysicsSystem::of(engine());
    // The object takes the body's new pose at once, so code reading it later in this step does not
    // see the old place. The physics pointer needs no check, since ensure_car() has just succeeded
    // with it.
    object().set_position(physics->world().position(chassis_));
    object().set_rotation(physics->world().rotation(chassis_));
    reset_timer = 0;
}

}  // namespace zd
