#include "platform/vehicle_scene/vehicle_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/render_scene/particle_emitter.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {

void VehicleEffects::late_update() {
    auto* v = object().get_component<VehicleController>();
    const float dt = engine().time().delta_time;
    if (!v || !v->car() || dt <= 0) return;
    set_emitting(nitro_flames, v->car()->boosting());
    set_emitting(tyre_smoke, sliding(*v, dt));
    if (v->grounded_wheels() == 0) {
        air_time_ += dt;
    } else {
        if (air_time_ >= kLandingAir) {
            ++landings_;
            burst(landing_dust);
            if (air_time_ >= 2 * kLandingAir) burst(landing_sparks);
        }
        air_time_ = 0;
    }
    last_position_ = object().position();
    placed_ = true;
}

bool VehicleEffects::sliding(const VehicleController& v, float dt) {
    if (!placed_ || !v.wheel_grounded(2) || !v.wheel_grounded(3)) return false;
    const Vec3 velocity = (object().position() - last_position_) / dt;
    const float sideways = std::abs(glm::dot(velocity, object().rotation() * Vec3(1, 0, 0)));
    const float speed = glm::length(velocity);
    const float slip = std::max(v.car()->wheel_slip(2), v.car()->wheel_slip(3));
    const bool handbrake = std::max(v.handbrake, v.handbrake_input) > 0.5f;
    return speed > 2.5f && (handbrake || sideways > kSmokeSideways || slip > 0.35f);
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
