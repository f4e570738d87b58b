/*
 * Runs the shared part of a transition: when a run is set up, how far it moves each frame, and
 * when follow-up objects appear. Derived classes supply the value itself through set_up and blend
 * and the pause settings through paused_step; advance ties these together.
 */
#include "presentation/transition.h"

namespace zd::presentation {

void Transition::describe(Describe<Transition>& d) {
    d.ZD_FIELD(curve)
        .ZD_FIELD(speed)
        .ZD_FIELD(incrementStep)
        .ZD_FIELD(QuickSlideOnActivate)
        .ZD_FIELD(first_time);
}

void Transition::start() {
    set_up();
    first_time = false;
}

void Transition::on_enable() {
    // The first activation is set up by start, once every component of the scene is awake.
    if (!first_time) set_up();
}

float Transition::regular_increment() const {
    return speed * frame_time();
}

void Transition::advance() {
    if (complete()) return;
    const PausedStep paused = paused_step();
    // A paused frame also goes on to the regular step below, so the value is blended twice. From
    // progress 0.5 with an increment of 0.1, both blends use 0.6, and a frame time of 0 then adds
    // nothing more.
    if (engine().time().time_scale <= paused.threshold) {
        incrementStep += paused.increment;
        blend(paused.by_curve ? curve.evaluate(incrementStep) : incrementStep);
    }
    blend(curve.evaluate(incrementStep));
    incrementStep += regular_increment();
}

void ChainedTransition::describe(Describe<ChainedTransition>& d) {
    d.ZD_FIELD(next_obj).ZD_FIELD(once);
}

void ChainedTransition::hide_follow_ups() {
    // Clearing the flag lets show_follow_ups act again in the new run.
    once = false;
    set_all_active(next_obj, false);
}

bool ChainedTransition::show_follow_ups() {
    if (once) return false;
    once = true;
    set_all_active(next_obj, true);
    return true;
}

Vec3 blend_toward(Vec3 value, Vec3 target, float factor) {
    return value + (target - value) * factor;
}

Color blend_toward(Color value, Color target, float factor) {
    return {value.r + (target.r - value.r) * factor, value.g + (target.g - value.g) * factor,
            value.b + (target.b - value.b) * factor, value.a + (target.a - value.a) * factor};
}

void set_all_active(const std::vector<Ref<Object>>& objects, bool active) {
    for (const auto& r : objects)
        if (Object* o = r.get()) o->set_active(active);
}

}  // namespace zd::presentation
