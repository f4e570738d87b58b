#pragma once
// The shake of the shaking camera: a rotational wobble driven by Perlin noise, fading along
// ShakeCurve over Duration seconds of scaled time. Enabling the component requests a shake;
// its next per-frame step tunes speed and damping to the camera's field of view and starts
// it. The newest shake in the scene ends every older one, and switching the camera's object
// off ends it at once. Something else turning the camera meanwhile becomes the new base.

#include "platform/anim/curve.h"
#include "platform/core/engine.h"

namespace zd::presentation {

struct ShakePreset {
    float speed;
    float rotation_damper;
};

// Wide views shake fast and far, narrow ones slowly and little.
ShakePreset shake_preset(float vertical_fov);

class CameraShakeEffect : public Behaviour {
    ZD_COMPONENT(CameraShakeEffect, Behaviour)
public:
    static void describe(Describe<CameraShakeEffect>& d);

    AnimationCurve ShakeCurve = AnimationCurve::ease_in_out(0, 1, 1, 0);
    float Duration = 2;
    float Speed = 22;
    float Magnitude = 1;
    float RotationDamper = 2;
    bool IsEnabled = true;
    float fov_value = 0;
    bool isPlaying = false;  // requested, not yet started
    bool canUpdate = false;  // the newest shake of the scene

    void on_enable() override;
    void update() override;

private:
    void begin_shake();
    Sequence shake();
};

}  // namespace zd::presentation
