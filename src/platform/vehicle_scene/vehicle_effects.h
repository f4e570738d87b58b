#pragma once
// What a car throws up as it drives: flames from the exhausts while on nitro, tyre smoke from
// the rear wheels when they slide or the handbrake is on, dust and sparks where it lands after
// a jump. It reads its own object's vehicle controller and drives the particle emitters named.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class VehicleController;

class VehicleEffects : public Behaviour {
    ZD_COMPONENT(VehicleEffects, Behaviour)
public:
    static void describe(Describe<VehicleEffects>& d) {
        d.field("nitroFlames", &VehicleEffects::nitro_flames)
            .field("tyreSmoke", &VehicleEffects::tyre_smoke)
            .field("landingDust", &VehicleEffects::landing_dust)
            .field("landingSparks", &VehicleEffects::landing_sparks)
            .op("landings", &VehicleEffects::landings);
    }

    std::vector<Ref<Object>> nitro_flames;  // objects carrying a ParticleEmitter
    std::vector<Ref<Object>> tyre_smoke;
    Ref<Object> landing_dust;
    Ref<Object> landing_sparks;

    int landings() const { return landings_; }
    // Sideways speed (m/s) above which the rear tyres smoke, and the air time (s) after
    // which touching down throws dust (and, from twice that, sparks).
    static constexpr float kSmokeSideways = 3.5f;
    static constexpr float kLandingAir = 0.4f;

    void late_update() override;

private:
    void set_emitting(const std::vector<Ref<Object>>& emitters, bool on);
    void burst(const Ref<Object>& emitter);
    bool sliding(const VehicleController& v, float dt);

    float air_time_ = 0;
    int landings_ = 0;
    Vec3 last_position_{0};
    bool placed_ = false;
};

}  // namespace zd
