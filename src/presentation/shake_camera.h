#pragma once
// The camera-shake swap, on the main camera: for 0.8 s of scaled time the picture and the
// audio listener go to the shaking camera, whose shake effect is started, then come back. The
// shaking camera is left where the main camera stands, so the next shake starts from the
// current view. Only scene data calls shakeCam (a UI or animation event).

#include "platform/core/engine.h"

namespace zd::presentation {

class shake_Camera : public Behaviour {
    ZD_COMPONENT(shake_Camera, Behaviour)
public:
    static void describe(Describe<shake_Camera>& d);

    Ref<Object> shakingCam;

    void shakeCam();

private:
    void set_view_enabled(bool enabled);
    Sequence hand_back();
};

}  // namespace zd::presentation
