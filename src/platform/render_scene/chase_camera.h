#pragma once
// The race's main camera: it keeps behind and above its target, following the target's
// heading (not its pitch or roll, so a flip does not spin the picture), eases toward that
// place and looks at the target. Without a target set in the scene data it follows the
// object tagged "Player", else the one tagged "car", looked up again whenever it is gone (a
// revived car is a new object). A new target, or one that jumps far away, is caught at once.

#include "platform/core/engine.h"

namespace zd {

class ChaseCamera : public Behaviour {
    ZD_COMPONENT(ChaseCamera, Behaviour)
public:
    static void describe(Describe<ChaseCamera>& d) {
        d.ZD_FIELD(target)
            .ZD_FIELD(distance)
            .ZD_FIELD(height)
            .field("lookHeight", &ChaseCamera::look_height)
            .ZD_FIELD(damping)
            .field("snapDistance", &ChaseCamera::snap_distance)
            .field("unscaledTime", &ChaseCamera::unscaled_time);
    }

    Ref<Object> target;
    float distance = 6.5f;     // behind the target
    float height = 2.6f;       // above the target
    float look_height = 1.0f;  // the point looked at, above the target's origin
    float damping = 6;         // how fast the camera closes the gap, per second
    float snap_distance = 40;  // farther than this from its place, the camera jumps there
    bool unscaled_time = false;  // eases in real time, also while the game's time stands still

    // The object followed now, or null.
    Object* followed();
    void late_update() override;

private:
    Vec3 place_behind(const Object& t);

    Ref<Object> found_;
    Ref<Object> last_followed_;  // reads as missing once destroyed, so a new car is new
    Vec3 heading_{kForward};
};

}  // namespace zd
