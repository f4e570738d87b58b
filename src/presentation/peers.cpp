#include "presentation/peers.h"

#include "common/ports/house_ad_state.h"
#include "common/ports/port.h"
#include "common/ports/success_effect.h"

namespace zd::presentation {

bool house_ad_showing(const Engine& engine) {
    return engine.run_wide<HouseAdState>().custom_ins_started;
}

void tell_hud_success_effect_completed(Engine& engine) {
    if (auto* hud = port_of<SuccessEffectListener>(engine.find_with_tag("ingamegui")))
        hud->success_effect_completed();
}

}  // namespace zd::presentation
