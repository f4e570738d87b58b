#pragma once
// What a wheel's model shows, read back from where the controller put it: how far it has
// rolled, how far it is steered and how deep its spring is pressed.

#include "platform/core/math.h"
#include "platform/vehicle/car_desc.h"

namespace zd {

struct WheelVisual {
    float spin = 0;         // degrees about the axle, [0, 360); grows rolling forward
    float steer = 0;        // degrees, positive toward the car's right
    float compression = 0;  // 0 at rest length (or in the air) to 1 fully pressed
};

// From the model's rotation and position in the car's own frame.
WheelVisual wheel_visual(const Quat& local_rotation, Vec3 local_position,
                         const vehicle::CarDesc& car, int wheel);

}  // namespace zd
