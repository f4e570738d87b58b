// What the driver's inputs and the air do to a car in one step: steering, engine, brakes,
// nitrous, drag, downforce and levelling in flight.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/convert.h"
#include "platform/vehicle/raycast_car.h"

namespace zd::vehicle {

using phys::to_bt;
using phys::to_glm;

namespace {

constexpr float kCoastDecel = 0.4f;      // m/s^2 of rolling resistance without pedals
constexpr float kOverspeedDecel = 2.5f;  // m/s^2 of engine braking above the top speed
constexpr float kPedalSwapSpeed = 1.0f;  // m/s: below it the reverse pedal reverses
// Levelling in flight only helps a car that is roughly upright; one on its side or roof
// stays there until the player resets it.
constexpr float kLevelingMaxTiltCos = 0.26f;  // about 75 degrees

// 1 well below the limit, fading to 0 over the last few km/h.
float headroom(float limit_kmh, float speed_kmh) {
    return std::clamp((limit_kmh - speed_kmh) / (0.04f * limit_kmh + 2), 0.f, 1.f);
}

}  // namespace

void RaycastCar::apply_controls(float dt, glm::vec3 velocity, glm::vec3 forward) {
    const float forward_speed = glm::dot(velocity, forward);
    const float speed = std::abs(forward_speed) * 3.6f;
    const float angle = steer_angle(dt, speed);
    for (int i = 0; i < 4; ++i) {
        vehicle->setSteeringValue(car_desc.wheels[i].steer ? angle : 0.f, i);
    }

    float gas = std::clamp(controls.gas, -1.f, 1.f);
    float brake = std::clamp(controls.brake, 0.f, 1.f);
    // The pedal against the direction of travel brakes first, then drives the other way.
    if ((gas < 0 && forward_speed > kPedalSwapSpeed) ||
        (gas > 0 && forward_speed < -kPedalSwapSpeed)) {
        brake = std::max(brake, std::abs(gas));
        gas = 0;
    }
    if (brake > 0) gas = 0;
    set_drive(drive_force(gas, speed, dt), brake, std::clamp(controls.handbrake, 0.f, 1.f), dt);
}

float RaycastCar::steer_angle(float dt, float speed_kmh) {
    const float target = std::clamp(controls.steer, -1.f, 1.f);
    const float travel = car_desc.steer_rate * dt;
    steer_position += std::clamp(target - steer_position, -travel, travel);
    // Less lock at speed: full lock at 150 km/h would roll any car.
    const float fade = std::clamp(speed_kmh / car_desc.high_speed_kmh, 0.f, 1.f);
    const float max_deg =
        car_desc.max_steer_deg + (car_desc.high_speed_steer_deg - car_desc.max_steer_deg) * fade;
    return steer_position * glm::radians(max_deg);
}

RaycastCar::Drive RaycastCar::drive_force(float gas, float speed_kmh, float dt) {
    boost_active =
        boost_wanted && engine && car_tuning.nitrous_reserve > 0 && gas >= 0 && controls.brake <= 0;
    if (!engine) return {0, false};
    const float limit = gas < 0 ? car_desc.reverse_top_speed_kmh
                                : car_tuning.top_speed_kmh +
                                      (boost_active ? car_tuning.nitrous_top_speed_kmh : 0.f);
    float force = gas * car_tuning.engine_force;
    if (boost_active) {
        force += car_tuning.nitrous_force;
        car_tuning.nitrous_reserve = std::max(0.f, car_tuning.nitrous_reserve - dt);
    }
    return {force * headroom(limit, speed_kmh), force != 0 && speed_kmh > limit};
}

void RaycastCar::set_drive(const Drive& drive, float brake, float handbrake, float dt) {
    int driven = 0;
    for (const WheelDesc& wheel : car_desc.wheels) driven += wheel.drive ? 1 : 0;
    const float per_wheel_drive = driven ? drive.force / float(driven) : 0.f;
    // Bullet's brake is the largest impulse a wheel's rolling friction may apply this step.
    const float brake_impulse = brake * car_tuning.brake_torque / 4 / car_desc.wheel_radius * dt;
    const float coast = drive.over_limit ? kOverspeedDecel : kCoastDecel;
    const float coast_impulse = car_desc.mass * coast / 4 * dt;
    const float handbrake_impulse = handbrake * car_desc.mass * kGravity * dt;
    for (int i = 0; i < 4; ++i) {
        const WheelDesc& wheel = car_desc.wheels[i];
        btWheelInfo& info = vehicle->getWheelInfo(i);
        const bool held = handbrake > 0 && !wheel.steer;
        const float force = wheel.drive && !held ? per_wheel_drive : 0.f;
        // Anti-lock: the pedal never asks for more than the tyre can give, so a braking car
        // still steers. The handbrake locks on purpose.
        const float grip_limit = info.m_wheelsSuspensionForce * dt * info.m_frictionSlip;
        float impulse = grip_limit > 0 ? std::min(brake_impulse, grip_limit) : brake_impulse;
        if (held) impulse = std::max(impulse, handbrake_impulse);
        if (force == 0 && impulse == 0) impulse = coast_impulse;
        vehicle->applyEngineForce(force, i);
        vehicle->setBrake(impulse, i);
        const float grip = held ? 1 + (car_desc.handbrake_grip - 1) * handbrake : 1.f;
        info.m_frictionSlip = car_desc.friction_slip * grip;
    }
}

void RaycastCar::apply_body_forces(float dt) {
    const glm::vec3 velocity = to_glm(rigid->getLinearVelocity());
    const float speed = glm::length(velocity);
    glm::vec3 impulse = -car_desc.drag * speed * velocity * dt;
    const btMatrix3x3& basis = rigid->getWorldTransform().getBasis();
    const glm::vec3 up = to_glm(basis.getColumn(1));
    if (grounded_wheels() > 0) {
        impulse -= up * (car_desc.downforce * speed * speed * dt);
    } else if (up.y > kLevelingMaxTiltCos && car_desc.air_leveling > 0) {
        // A critically damped turn of the car's up toward the world's, about horizontal
        // axes only: a flying car lands on its wheels, its heading is left alone.
        const float k = car_desc.air_leveling;
        const glm::vec3 spin = to_glm(rigid->getAngularVelocity());
        const glm::vec3 tilt_spin = spin - glm::vec3(0, spin.y, 0);
        const glm::vec3 correction =
            k * glm::cross(up, glm::vec3(0, 1, 0)) - 2 * std::sqrt(k) * tilt_spin;
        rigid->setAngularVelocity(to_bt(spin + correction * dt));
    }
    rigid->applyCentralImpulse(to_bt(impulse));
}

}  // namespace zd::vehicle
