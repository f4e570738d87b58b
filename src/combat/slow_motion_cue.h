#pragma once
// Asks for a moment of slow motion each time its object is shown during a race: placed on the
// stunt-point popup, it slows the landing of a long jump.

#include "platform/core/engine.h"

namespace zd {

class SlowMotion;

class SlowMotionCue : public Behaviour {
    ZD_COMPONENT(SlowMotionCue, Behaviour)
public:
    static void describe(Describe<SlowMotionCue>& d);

    Ref<SlowMotion> slow_motion;
    float speed = 5;  // how fast the slow motion runs out (SlowMotion.StartSlowMo)

    void on_enable() override;
};

}  // namespace zd
