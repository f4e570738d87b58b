/*
 * Builds a wheel's rotation as steering times roll and takes it apart again, reading the steering
 * from where the axle points and the roll from what is left.
 */
#include "replay/wheel_angles.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace zd::replay {

Quat wheel_rotation(float steer_degrees, float spin_degrees) {
    return glm::angleAxis(glm::radians(steer_degrees), Vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(spin_degrees), Vec3(1, 0, 0));
}

WheelAngles wheel_angles(const Quat& local_rotation) {
    const Vec3 axle = local_rotation * Vec3(1, 0, 0);
    // Steering by s turns the axle to (cos s, 0, -sin s), hence the minus.
    const float steer = std::atan2(-axle.z, axle.x);
    const Quat spin = glm::inverse(glm::angleAxis(steer, Vec3(0, 1, 0))) * local_rotation;
    float roll = 2 * std::atan2(spin.x, spin.w);
    if (roll > float(M_PI)) roll -= 2 * float(M_PI);
    if (roll <= -float(M_PI)) roll += 2 * float(M_PI);
    return {glm::degrees(steer), glm::degrees(roll)};
}

float unwrap_degrees(float previous, float wrapped) {
    // From 350 to a wrapped -5 the remainder is 5, which gives 355.
    float delta = std::remainder(wrapped - previous, 360.0f);
    return previous + delta;
}

}  // namespace zd::replay
