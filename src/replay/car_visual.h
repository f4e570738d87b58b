#pragma once
// A car that is only seen: the shapes of a car template (its mesh renderers) without bodies,
// colliders, sensors, lights or behaviours, so that it can touch and change nothing. The ghost
// and the replay car are made this way and posed from a recorded run.

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"
#include "replay/run_recording.h"

namespace zd::replay {

struct CarVisual {
    Object* root = nullptr;
    std::array<Object*, kMaxWheels> wheels{};  // by the vehicle controller's wheel order
};

// Builds the look of `car_template` on `layer`; every shape is drawn with `material` when one
// is given (a see-through one for the ghost), else with its own. Nothing is built for a
// template that does not exist.
CarVisual build_car_visual(Engine& engine, const TemplateRef& car_template, int layer,
                           const Asset<MaterialAsset>& material = {});

// Puts the visual where the pose says (hidden while the recorded car was off the road).
void apply_pose(CarVisual& visual, const CarPose& pose);

}  // namespace zd::replay
