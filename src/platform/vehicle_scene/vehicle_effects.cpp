/*
 * Translates the controller's state into particle emitters each frame. Flames and smoke are
 * switched on or off by boosting and slide, dust and sparks fire once when the landing count
 * changes, and kerb sparks follow a ray cast down from each grounded wheel. The controller must
 * sit on the same object; without it nothing is updated.
 */
#include "platform/vehicle_scene/vehicle_effects.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/physics_scene/physics_system.h"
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
        // A 0.5 s flight counts as a landing but raises only dust; 0.9 s adds sparks.
        if (v->last_flight() >= kSparkFlight) burst(landing_sparks);
    }
    if (kerb_sparks.empty()) return;
    const int sides = scraping_sides();
    // Entry 0 reads bit 0 and entry 1 reads bit 1, matching scraping_sides().
    for (std::size_t side = 0; side < kerb_sparks.size() && side < 2; ++side)
        set_emitting(kerb_sparks[side], (sides >> side) & 1);
}

// The road is a box whose local x runs across it; a kerb lines each of its long sides. A wheel
// whose ground lies within kerb_width of such a side is on the kerb. Narrow boxes (props,
// crates) have no kerbs.
int VehicleEffects::scraping_sides() const {
    auto* v = object().get_component<VehicleController>();
    auto* physics = PhysicsSystem::of(engine());
    if (!v || !physics || std::abs(v->speed_kmh()) < scrape_speed) return 0;
    const int road = physics->layer_mask("Ground");
    if (road == 0) return 0;
    constexpr float kNarrowest = 4;
    int sides = 0;
    for (int wheel = 0; wheel < 4; ++wheel) {
        Vec3 hub;
        Quat turn;
        if (!v->wheel_grounded(wheel) || !v->wheel_pose(wheel, hub, turn)) continue;
        const auto hit =
            physics->raycast(hub, Vec3(0, -1, 0), 1.5f, static_cast<std::uint32_t>(road));
        if (!hit || !hit->object) continue;
        const float width = hit->object->lossy_scale().x;
        if (width < kNarrowest) continue;
        const Vec3 local = glm::inverse(hit->object->world_matrix()) * Vec4(hit->point, 1.0f);
        // In the box's own space x runs from -0.5 to 0.5, so multiplying by the width turns the
        // gap back into world units. On a road 10 wide, a hit at x = 0.45 is 0.5 from the side,
        // within the default 0.7. Wheels 0 and 2 set the left bit, 1 and 3 the right, whichever
        // kerb they touch.
        if ((0.5f - std::abs(local.x)) * width <= kerb_width) sides |= wheel % 2 == 0 ? 1 : 2;
    }
    return sides;
}

// An empty reference or an object without an emitter is skipped.
void VehicleEffects::set_emitting(const Ref<Object>& emitter, bool on) {
    if (Object* o = emitter.get())
        if (auto* e = o->get_component<ParticleEmitter>()) e->emitting = on;
}

void VehicleEffects::set_emitting(const std::vector<Ref<Object>>& emitters, bool on) {
    for (const Ref<Object>& ref : emitters) set_emitting(ref, on);
}

void VehicleEffects::burst(const Ref<Object>& emitter) {
    if (Object* o = emitter.get())
        if (auto* e = o->get_component<ParticleEmitter>()) e->fire_burst();
}

}  // namespace zd
