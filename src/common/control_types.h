#pragma once
// The on-screen control schemes a race offers (the saved "control_type"): 0 touch buttons,
// 1 tilt, 2 steering wheel, 3 joystick. Tilt steers by turning the device, so it is offered
// only where there is a tilt sensor; elsewhere a saved tilt drives with the touch buttons.

#include "platform/core/engine.h"

namespace zd {

namespace controls {

inline constexpr int kButtons = 0;
inline constexpr int kTilt = 1;

bool tilt_offered(Engine& engine);
// The scheme to use for `type` on this device.
int usable(Engine& engine, int type);

}  // namespace controls

// Put on a control that chooses tilt: it is not there without a tilt sensor.
class TiltSensorOnly : public Behaviour {
    ZD_COMPONENT(TiltSensorOnly, Behaviour)
public:
    static void describe(Describe<TiltSensorOnly>&) {}
    void on_enable() override;
};

}  // namespace zd
