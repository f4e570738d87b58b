#pragma once
// The spinning knob of the loading bars: -100 degrees a second about its z axis.

#include "platform/core/engine.h"

namespace zd::menus {

inline void spin(const Ref<Object>& knob, float frame_time) {
    if (Object* o = knob.get()) o->rotate({0, 0, -100.0f * frame_time});
}

}  // namespace zd::menus
