#pragma once
// A pose: the values a clip gives its tracks at one moment, bound to the live objects they
// animate. Sampling and applying are separate so that two poses can be blended in between.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/anim/clip.h"

namespace zd {

class Object;

struct PoseValue {
    const ClipTrack* track = nullptr;
    Object* target = nullptr;
    std::array<float, 4> channels{};
    std::uint8_t mask = 0;  // bit i: channel i is driven
};

using Pose = std::vector<PoseValue>;

// The clip's values at `time`, for the tracks whose target exists below `root`.
void sample_clip(const AnimationClip& clip, double time, Object& root, Pose& out);
// Blends `from` toward `to` by `weight` (0: from, 1: to). A value only one pose drives keeps
// that pose's value.
void blend_poses(const Pose& from, const Pose& to, float weight, Pose& out);
void apply_pose(const Pose& pose);

}  // namespace zd
