#pragma once
// A jolt of the race's camera from scene data: an explosion or a smashed crate carries one,
// and when it appears it asks the scene's main camera (the one with the shake swap) to shake,
// provided that camera stands within `range` units. A `range` of 0 shakes at any distance.

#include "platform/core/engine.h"

namespace zd::presentation {

class ShakeCue : public Behaviour {
    ZD_COMPONENT(ShakeCue, Behaviour)
public:
    static void describe(Describe<ShakeCue>& d);

    float range = 40;

    void start() override;
};

}  // namespace zd::presentation
