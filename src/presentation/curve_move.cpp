/*
 * Slides objects by displacing them in set_up and easing them back in blend. curveMove checks for
 * a hold, then its follow-ups, then advances; curve_move_disable tests for the end before
 * advancing.
 */
#include "presentation/curve_move.h"

#include "presentation/peers.h"

namespace zd::presentation {
namespace {
constexpr float kFollowUpAt = 0.4f;
constexpr float kAtRest = 0.00001f;

void move_toward(Object& o, Vec3 rest, float factor) {
    o.set_position(blend_toward(o.position(), rest, factor));
}
}  // namespace

void curveMove::describe(Describe<curveMove>& d) {
    d.ZD_FIELD(quickSlideDistance)
        .ZD_FIELD(targetToReach)
        .ZD_FIELD(rateUs)
        .ZD_FIELD(effect_completed_msg);
}

void curveMove::awake() {
    // Taken once, so reactivating halfway through a slide still leads back to the same place.
    targetToReach = object().position();
}

void curveMove::update() {
    if (held()) return;
    // The order matters: follow-ups are shown whether or not a message is wanted, and the result
    // of showing them decides if the HUD is told.
    if (incrementStep >= kFollowUpAt && show_follow_ups() && effect_completed_msg)
        tell_hud_success_effect_completed(engine());
    advance();
}

bool curveMove::held() const {
    const Object* rate_us = rateUs.get();
    return house_ad_showing(engine()) || (rate_us && rate_us->active_in_hierarchy());
}

void curveMove::set_up() {
    hide_follow_ups();
    if (!QuickSlideOnActivate) return;
    object().translate(quickSlideDistance);
    incrementStep = 0;
}

void curveMove::blend(float factor) {
    move_toward(object(), targetToReach, factor);
}

void curve_move_disable::describe(Describe<curve_move_disable>& d) {
    d.ZD_FIELD(quickSlideDistance)
        .ZD_FIELD(targetToReach);
}

void curve_move_disable::update() {
    // Easing can come this close before progress completes. Without the quick slide the object
    // starts at its target, so the first update switches it off.
    if (complete() || glm::distance(object().position(), targetToReach) < kAtRest) {
        object().set_active(false);
        return;
    }
    advance();
}

void curve_move_disable::set_up() {
    // Must precede the translate, or the displaced position would become the target.
    targetToReach = object().position();
    if (!QuickSlideOnActivate) return;
    object().translate(quickSlideDistance);
    incrementStep = 0;
}

void curve_move_disable::blend(float factor) {
    move_toward(object(), targetToReach, factor);
}

}  // namespace zd::presentation
