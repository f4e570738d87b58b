#include "platform/vehicle_scene/wheel_visual.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

float degrees_in_turn(float radians) {
    const float d = std::fmod(glm::degrees(radians), 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

// The model's rotation is steer (about y) then spin (about the axle, x).
WheelVisual wheel_visual(const Quat& local_rotation, Vec3 local_position,
                         const vehicle::CarDesc& car, int wheel) {
    WheelVisual out;
    const Vec3 axle = local_rotation * Vec3(1, 0, 0);
    const float steer = std::atan2(-axle.z, axle.x);
    const Quat unsteered = glm::angleAxis(-steer, Vec3(0, 1, 0)) * local_rotation;
    const Vec3 forward = unsteered * Vec3(0, 0, 1);
    out.steer = glm::degrees(steer);
    // A wheel rolling forward turns its top toward +z: a positive angle about +x.
    out.spin = degrees_in_turn(std::atan2(-forward.y, forward.z));
    if (wheel >= 0 && wheel < 4) {
        const float length = car.wheels[wheel].position.y - local_position.y;
        const float travel = std::min(car.suspension_travel, car.suspension_rest_length);
        if (travel > 0)
            out.compression = std::clamp((car.suspension_rest_length - length) / travel, 0.0f, 1.0f);
    }
    return out;
}

}  // namespace zd
