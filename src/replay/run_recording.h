#pragma once
// One recorded run of the player's car: its pose at every physics step from the go signal,
// the level and car it was driven on, and where it crossed the finish.

#include <array>
#include <vector>

#include "platform/core/math.h"

namespace zd::replay {

inline constexpr int kMaxWheels = 4;

// A wheel relative to the car body: where its hub sits, its steering and its roll.
struct WheelPose {
    Vec3 position{0.0f};
    float steer_degrees = 0;
    float spin_degrees = 0;  // grows without wrapping while the wheel rolls
};

struct CarPose {
    bool visible = false;  // false while the car is off the road (the revive offer)
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    std::array<WheelPose, kMaxWheels> wheels{};
};

struct RunRecording {
    int level = 0;
    int car = 0;
    int wheel_count = 0;
    float step_seconds = 0.01f;
    std::vector<CarPose> frames;  // frame i: the car at the start of physics step i
    int finish_frame = -1;  // the step the win was declared on (at most frames.size()); -1: none

    bool won() const { return finish_frame >= 0; }
    double finish_seconds() const { return finish_frame * double(step_seconds); }
    double length_seconds() const { return frames.size() * double(step_seconds); }
};

// The pose at a fractional frame, between its two neighbours; clamped to the recording.
CarPose pose_at(const RunRecording& run, double frame);

}  // namespace zd::replay
