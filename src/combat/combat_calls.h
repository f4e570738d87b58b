#pragma once
// Small steps the combat components share: the sound object, turning toward a point and the
// scaled clock as the current hook sees it.

#include <string_view>

#include "platform/core/engine.h"

namespace zd::combat {

// Sends `message` to the race's sound object; nothing happens when there is none.
void tell_sound_object(Engine& engine, std::string_view message);
// Turns `o` so that its forward points at `target`; a target at its position changes nothing.
void look_at(Object& o, Vec3 target);
// Scaled seconds since the start: the simulated time inside a physics step, else the frame's.
double scaled_now(const Time& time);

}  // namespace zd::combat
