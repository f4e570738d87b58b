#include "platform/vehicle_scene/vehicle_effects.h"

#include "platform/render_scene/particle_emitter.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {

void VehicleEffects::late_update() {
    auto* v = object().get_component<VehicleController>();
    if (!v) return;
    set_emitting(nitro_flames, v->boosting());
    set_emitting(tyre_smoke, v->slide() >= kSmokeSlide);
    if (v->landings() != landings_seen_) {
        landings_seen_ = v->landings();
        burst(landing_dust);
        if (v->last_flight() >= kSparkFlight) burst(landing_sparks);
    }
}

void VehicleEffects::set_emitting(const std::vector<Ref<Object>>& emitters, bool on) {
    for (const Ref<Object>& ref : emitters)
        if (Object* o = ref.get())
            if (auto* e = o->get_component<ParticleEmitter>()) e->emitting = on;
}

void VehicleEffects::burst(const Ref<Object>& emitter) {
    if (Object* o = emitter.get())
        if (auto* e = o->get_component<ParticleEmitter>()) e->fire_burst();
}

}  // namespace zd
