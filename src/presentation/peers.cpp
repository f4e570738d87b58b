/*
 * Looks up a flag and a listener by name on each call and keeps no pointer to either between
 * calls.
 */
#include "presentation/peers.h"

#include "common/calls.h"
#include "common/ports/port.h"
#include "common/ports/success_effect.h"

namespace zd::presentation {

bool house_ad_showing(const Engine& engine) {
    const Value showing = run_wide_value(engine, "Custom_Interstitial", "custom_ins_started");
    // The type is tested before the read, so a non-boolean value counts as false.
    return showing.is_boolean() && showing.get<bool>();
}

void tell_hud_success_effect_completed(Engine& engine) {
    if (auto* hud = port_of<SuccessEffectListener>(engine.find_with_tag("ingamegui")))
        hud->success_effect_completed();
}

}  // namespace zd::presentation
