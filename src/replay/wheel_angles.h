#pragma once
// A wheel's turn relative to its car: steering about the car's up axis, then rolling about the
// steered axle. The recorder splits a wheel's rotation into these two angles and the visuals
// put them back together.

#include "platform/core/math.h"

namespace zd::replay {

Quat wheel_rotation(float steer_degrees, float spin_degrees);

struct WheelAngles {
    float steer_degrees = 0;
    float spin_degrees = 0;  // in (-180, 180]
};
WheelAngles wheel_angles(const Quat& local_rotation);

// `spin` moved by the shortest turn that ends at `wrapped` (keeps a rolling wheel's angle
// growing smoothly instead of jumping at 180 degrees).
float unwrap_degrees(float previous, float wrapped);

}  // namespace zd::replay
