#pragma once
// What a car throws up as it drives: flames from the exhausts while on nitro, tyre smoke from
// the rear wheels when they slide or the handbrake is on, dust and sparks where it lands after
// a jump, and sparks along a side whose wheels scrape the kerb at the edge of the road. It
// reads its own object's vehicle controller and drives the particle emitters named.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class VehicleEffects : public Behaviour {
    ZD_COMPONENT(VehicleEffects, Behaviour)
public:
    static void describe(Describe<VehicleEffects>& d) {
        d.field("nitroFlames", &VehicleEffects::nitro_flames)
            .field("tyreSmoke", &VehicleEffects::tyre_smoke)
            .field("landingDust", &VehicleEffects::landing_dust)
            .field("landingSparks", &VehicleEffects::landing_sparks)
            .field("kerbSparks", &VehicleEffects::kerb_sparks)
            .field("kerbWidth", &VehicleEffects::kerb_width)
            .field("scrapeSpeed", &VehicleEffects::scrape_speed);
    }

    std::vector<Ref<Object>> nitro_flames;  // objects carrying a ParticleEmitter
    std::vector<Ref<Object>> tyre_smoke;
    Ref<Object> landing_dust;
    Ref<Object> landing_sparks;
    std::vector<Ref<Object>> kerb_sparks;  // the left side's, then the right side's
    float kerb_width = 0.7f;   // m: a wheel this near the side of the road it rolls on scrapes
    float scrape_speed = 30;   // km/h from which a scrape throws sparks

    // The slide (see VehicleController::slide) from which the rear tyres smoke, and the flight
    // (s) after which a landing also throws sparks.
    static constexpr float kSmokeSlide = 0.4f;
    static constexpr float kSparkFlight = 0.8f;

    void late_update() override;

    // Which sides' wheels roll on a kerb now: bit 0 the left, bit 1 the right.
    int scraping_sides() const;

private:
    void set_emitting(const std::vector<Ref<Object>>& emitters, bool on);
    static void set_emitting(const Ref<Object>& emitter, bool on);
    void burst(const Ref<Object>& emitter);

    int landings_seen_ = 0;
};

}  // namespace zd
