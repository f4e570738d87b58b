/*
 * Runs a particle effect from its object's fields: configure() turns them into a look, a material
 * and a pool, update() adds births and ages the pool, and fire_burst() adds many at once. Both
 * update() and fire_burst() call configure() first, so edited fields take effect before anything
 * is born. Births go through emit(), which derives the object's velocity from the position the
 * last update() stored.
 */
#include "platform/render_scene/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/render_scene/render_system.h"

namespace zd {

// Every preset ends on a colour with alpha 0, and tinting by multiplication in configure() keeps
// it at 0.
fx::ParticleLook particle_look(ParticlePreset preset) {
    using L = fx::ParticleLook;
    switch (preset) {
        case ParticlePreset::nitro_flame:
            return L{.lifetime = 0.22f, .speed = 10, .spread = 0.08f, .size_start = 0.7f,
                     .size_end = 0.2f, .color_start = {0.55f, 0.75f, 1.0f, 1.0f},
                     .color_end = {1.0f, 0.45f, 0.1f, 0.0f}, .drag = 2};
        case ParticlePreset::tyre_smoke:
            return L{.lifetime = 1.4f, .speed = 1.2f, .spread = 0.5f, .size_start = 0.5f,
                     .size_end = 2.6f, .color_start = {0.85f, 0.85f, 0.85f, 0.55f},
                     .color_end = {0.8f, 0.8f, 0.8f, 0.0f}, .gravity = -0.6f, .drag = 1.5f};
        case ParticlePreset::dust:
            return L{.lifetime = 1.0f, .speed = 3, .spread = 0.7f, .size_start = 0.6f,
                     .size_end = 2.2f, .color_start = {0.72f, 0.64f, 0.5f, 0.6f},
                     .color_end = {0.7f, 0.62f, 0.5f, 0.0f}, .gravity = 0.8f, .drag = 2};
        case ParticlePreset::sparks:
            return L{.lifetime = 0.45f, .speed = 7, .spread = 0.6f, .size_start = 0.14f,
                     .size_end = 0.05f, .color_start = {1.0f, 0.85f, 0.4f, 1.0f},
                     .color_end = {1.0f, 0.35f, 0.05f, 0.0f}, .gravity = 9.8f, .drag = 0.5f};
        case ParticlePreset::explosion:
            return L{.lifetime = 0.7f, .speed = 8, .spread = 1.0f, .size_start = 1.4f,
                     .size_end = 4.0f, .color_start = {1.0f, 0.7f, 0.25f, 1.0f},
                     .color_end = {0.35f, 0.1f, 0.02f, 0.0f}, .gravity = -1, .drag = 3};
        case ParticlePreset::debris:
            return L{.lifetime = 1.2f, .speed = 10, .spread = 0.9f, .size_start = 0.3f,
                     .size_end = 0.25f, .color_start = {0.2f, 0.18f, 0.16f, 1.0f},
                     .color_end = {0.15f, 0.14f, 0.13f, 0.0f}, .gravity = 9.8f, .drag = 0.3f};
        case ParticlePreset::firework:
            return L{.lifetime = 1.3f, .speed = 11, .spread = 1.0f, .size_start = 0.9f,
                     .size_end = 0.4f, .color_start = {1.0f, 1.0f, 1.0f, 1.0f},
                     .color_end = {1.0f, 1.0f, 1.0f, 0.0f}, .gravity = 3, .drag = 1.2f};
    }
    return {};
}

// Fireworks cover rather than add: over a pale sky added light would wash out.
bool particle_additive(ParticlePreset preset) {
    return preset == ParticlePreset::nitro_flame || preset == ParticlePreset::sparks ||
           preset == ParticlePreset::explosion;
}

void ParticleEmitter::awake() {
    configure();
}

void ParticleEmitter::configure() {
    const Configured wanted{preset, capacity, quality_share(), color};
    // configured_ is empty at first, so the first call always goes through. Later calls stop here
    // unless a field or the quality share changed, because the new pool made below drops the
    // living particles.
    if (configured_ == wanted) return;
    configured_ = wanted;
    // Starting again from the preset keeps successive tints from multiplying into each other.
    look_ = particle_look(preset);
    const glm::vec4 tint(color.r, color.g, color.b, color.a);
    look_.color_start *= tint;
    look_.color_end *= tint;
    material_.shader = "Particles";
    material_.set_float("_Additive", particle_additive(preset) ? 1.0f : 0.0f);
    // A capacity of 120 at a share of 0.5 gives 60 places, and never fewer than one. The second
    // argument comes from this object's address, shifted past low bits that alignment tends to
    // make equal.
    pool_ = fx::ParticlePool(
        std::max(1, static_cast<int>(std::lround(capacity * wanted.share))),
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4));
}

void ParticleEmitter::on_enable() {
    // The object may have moved while disabled; forgetting the old position keeps that jump from
    // becoming a huge velocity in the first burst.
    placed_ = false;
    track_for_render(*this, true);
    if (burst_on_enable) fire_burst();
}

void ParticleEmitter::on_disable() {
    track_for_render(*this, false);
    pool_.clear();
    owed_ = 0;
}

float ParticleEmitter::quality_share() const {
    const auto* system = RenderSystem::of(engine());
    // Without a render system the effect runs at full quality.
    return system ? system->quality().particle_share : 1.0f;
}

void ParticleEmitter::fire_burst() {
    configure();
    // Any burst restarts the wait, so one fired by hand also postpones the next repeat.
    since_burst_ = 0;
    emit(std::max(1, static_cast<int>(std::lround(burst * quality_share()))));
}

void ParticleEmitter::emit(int count) {
    const Vec3 heading = object().rotation() * direction;
    const float dt = engine().time().delta_time;
    // Moving 0.5 units in a 0.02 s frame gives 25 units a second. With no earlier position or no
    // elapsed time the velocity is zero, which also avoids dividing by zero.
    const Vec3 velocity = placed_ && dt > 0 ? (object().position() - last_position_) / dt : Vec3(0);
    pool_.emit(count, object().position(), heading, velocity, look_);
}

void ParticleEmitter::update() {
    configure();
    const float dt = engine().time().delta_time;
    if (emitting && dt > 0) {
        // Whole births are taken and the fraction is carried over: at 40 a second and 0.016 s
        // frames, 0.64 is owed, then 1.28, which gives one birth and leaves 0.28. Without the
        // carry, slow rates would never emit.
        owed_ += rate * quality_share() * dt;
        const int births = static_cast<int>(owed_);
        owed_ -= static_cast<float>(births);
        if (births > 0) emit(births);
    }
    since_burst_ += dt;
    if (burst_every > 0 && since_burst_ >= burst_every) fire_burst();
    pool_.update(dt, look_);
    // Stored after all births of this frame, since emit() measures movement from the previous
    // position.
    last_position_ = object().position();
    placed_ = true;
}

}  // namespace zd
