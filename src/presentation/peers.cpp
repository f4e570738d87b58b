#include "presentation/peers.h"

#include "common/ports/port.h"
#include "common/ports/success_effect.h"

namespace zd::presentation {

bool house_ad_showing() {
    const TypeInfo* view = TypeRegistry::instance().find("Custom_Interstitial");
    const FieldInfo* flag = view ? view->find_field("custom_ins_started") : nullptr;
    if (!flag || !flag->is_static) return false;
    const Value showing = flag->get(nullptr);  // class-wide: no instance needed
    return showing.is_boolean() && showing.get<bool>();
}

void tell_hud_success_effect_completed(Engine& engine) {
    if (auto* hud = port_of<SuccessEffectListener>(engine.find_with_tag("ingamegui")))
        hud->success_effect_completed();
}

}  // namespace zd::presentation
