#include "presentation/peers.h"

#include "common/calls.h"

namespace zd::presentation {

bool house_ad_showing(const Engine& engine) {
    const Value showing = run_wide_value(engine, "Custom_Interstitial", "custom_ins_started");
    return showing.is_boolean() && showing.get<bool>();
}

void tell_hud_success_effect_completed(Engine& engine) {
    invoke(component_named(engine.find_with_tag("ingamegui"), "InGameGUI"),
           "success_effect_completed");
}

}  // namespace zd::presentation
