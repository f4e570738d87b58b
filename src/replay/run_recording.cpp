/*
 * Samples a recording between physics steps: the frame number is clamped, split into a whole index
 * and a fraction, and the two neighbouring poses are blended by that fraction.
 */
#include "replay/run_recording.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace zd::replay {

CarPose pose_at(const RunRecording& run, double frame) {
    if (run.frames.empty()) return {};
    const double last = double(run.frames.size() - 1);
    frame = std::clamp(frame, 0.0, last);
    const auto i = static_cast<std::size_t>(std::floor(frame));
    const CarPose& a = run.frames[i];
    // The last frame has no successor to blend with.
    if (i + 1 >= run.frames.size()) return a;
    const CarPose& b = run.frames[i + 1];
    // A car that appears or vanishes between two steps does so at once.
    if (a.visible != b.visible) return a;
    // Frame 2.25 gives i = 2 and t = 0.25, a quarter of the way to frame 3.
    const float t = static_cast<float>(frame - double(i));
    CarPose p = a;
    p.position = glm::mix(a.position, b.position, t);
    p.rotation = glm::slerp(a.rotation, b.rotation, t);
    for (int w = 0; w < kMaxWheels; ++w) {
        p.wheels[w].position = glm::mix(a.wheels[w].position, b.wheels[w].position, t);
        p.wheels[w].steer_degrees = std::lerp(a.wheels[w].steer_degrees, b.wheels[w].steer_degrees, t);
        // Blending spin as a plain number relies on unwrapped angles: 350 to 370 rolls on, 350 to
        // 10 would roll back.
        p.wheels[w].spin_degrees = std::lerp(a.wheels[w].spin_degrees, b.wheels[w].spin_degrees, t);
    }
    return p;
}

}  // namespace zd::replay
