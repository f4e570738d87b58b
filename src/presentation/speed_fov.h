#pragma once
// Widens the camera's view as the player's car speeds up, and more on nitro, so speed reads
// on screen; it eases back when the car slows. The camera's own field of view is the base.

#include "platform/core/engine.h"

namespace zd {

class SpeedFov : public Behaviour {
    ZD_COMPONENT(SpeedFov, Behaviour)
public:
    static void describe(Describe<SpeedFov>& d) {
        d.field("baseFov", &SpeedFov::base_fov)
            .field("speedWidening", &SpeedFov::speed_widening)
            .field("nitroWidening", &SpeedFov::nitro_widening)
            .field("fullSpeed", &SpeedFov::full_speed);
    }

    float base_fov = 0;          // 0: the camera's field of view when this starts
    float speed_widening = 14;   // degrees added at full speed
    float nitro_widening = 8;    // degrees added while the nitro burns
    float full_speed = 260;      // km/h

    // The field of view this speed and nitro ask for.
    float target_fov(float speed_kmh, bool nitro) const;

    void start() override;
    void late_update() override;
};

}  // namespace zd
