/*
 * When its object is enabled, passes its speed to the referenced SlowMotion, provided the run-wide
 * race flag is set.
 */
#include "combat/slow_motion_cue.h"

#include "combat/race_effects.h"
#include "race/game_starter.h"

namespace zd {

void SlowMotionCue::describe(Describe<SlowMotionCue>& d) {
    d.field("slow_motion", &SlowMotionCue::slow_motion).field("speed", &SlowMotionCue::speed);
}

void SlowMotionCue::on_enable() {
    // Showing the object before the race begins does nothing.
    if (!engine().run_wide<game_starter>().is_Race_Begin) return;
    if (SlowMotion* slow = slow_motion.get()) slow->StartSlowMo(speed);
}

}  // namespace zd
