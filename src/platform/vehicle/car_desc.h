#pragma once
// What a car is made of (chassis, wheels, suspension), how it is tuned (engine, brakes, top
// speed, nitrous) and what the driver asks of it each step. Axes: y up, forward +z, right +x.

#include <array>

#include "platform/physics/types.h"

namespace zd::vehicle {

inline constexpr float kGravity = 9.81f;  // for weights and forces in the car's tuning

struct WheelDesc {
    glm::vec3 position{0};  // suspension top in the car's frame (its origin is the centre of mass)
    bool steer = false;     // front wheels steer
    bool drive = true;
};

struct CarDesc {
    glm::vec3 chassis_half_extents{0.9f, 0.35f, 2.0f};
    // The box's centre; the car's origin, its centre of mass, sits low below it for stability.
    glm::vec3 chassis_center{0, 0.45f, 0};
    float mass = 1200;
    // Front left, front right, rear left, rear right.
    std::array<WheelDesc, 4> wheels{{{{-0.8f, 0.3f, 1.3f}, true, true},
                                     {{0.8f, 0.3f, 1.3f}, true, true},
                                     {{-0.8f, 0.3f, -1.3f}, false, true},
                                     {{0.8f, 0.3f, -1.3f}, false, true}}};
    float wheel_radius = 0.36f;
    float suspension_rest_length = 0.3f;
    float suspension_travel = 0.25f;  // metres each way from rest
    float suspension_stiffness = 30;  // per unit of car mass (Bullet's convention)
    float damping_compression = 2.6f;
    float damping_relaxation = 3.4f;
    float friction_slip = 2.2f;      // tyre grip: 1 is roughly "friction = weight"
    float roll_influence = 0.08f;    // < 1 keeps cornering forces from rolling the car
    float max_steer_deg = 32;        // at a standstill
    float high_speed_steer_deg = 7;  // at high_speed_kmh and above
    float high_speed_kmh = 170;
    float steer_rate = 5;    // how fast the wheels follow the input: 0 to full lock in 0.2 s
    float drag = 0.32f;      // air drag, N per (m/s)^2
    float downforce = 2.5f;  // N per (m/s)^2 while a wheel touches the ground
    float reverse_top_speed_kmh = 40;
    float handbrake_grip = 0.45f;  // rear grip left at full handbrake
    float air_leveling = 2.f;      // 1/s^2: how firmly a flying car turns level
};

struct CarTuning {
    float top_speed_kmh = 200;
    float brake_torque = 4000;         // Nm, all four wheels together
    float engine_force = 9000;         // N at the driven wheels, all together
    float nitrous_reserve = 0;         // seconds of boost left; spent while boosting
    float nitrous_force = 7000;        // N added while boosting
    float nitrous_top_speed_kmh = 60;  // added to the top speed while boosting
};

struct CarInput {
    float gas = 0;        // [-1, 1]; negative reverses (and brakes while rolling forward)
    float brake = 0;      // [0, 1]
    float steer = 0;      // [-1, 1]; positive turns right
    float handbrake = 0;  // [0, 1]
};

// The chassis body a car description asks for; the caller may add colliders or change its
// layer before creating it.
phys::BodyDesc chassis_body(const CarDesc& car, glm::vec3 position, glm::quat rotation);

}  // namespace zd::vehicle
