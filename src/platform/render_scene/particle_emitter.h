#pragma once
// A particle effect on its object: a preset look (nitro flame, tyre smoke, dust, sparks,
// explosion, debris, firework) that game code switches on and off ("emitting") or fires at
// once ("Burst"). Particles live in world space from where the object was when they were born,
// heading along the object's `direction` (its own axes). The graphics quality scales how many
// there are; each emitter fills its pool once and recycles it.

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/particles/particle_pool.h"
#include "platform/render_scene/material.h"

namespace zd {

enum class ParticlePreset { nitro_flame, tyre_smoke, dust, sparks, explosion, debris, firework };

template <>
struct EnumNames<ParticlePreset> {
    static constexpr std::array<std::string_view, 7> names{
        "nitro_flame", "tyre_smoke", "dust", "sparks", "explosion", "debris", "firework"};
};

class ParticleEmitter : public Behaviour {
    ZD_COMPONENT(ParticleEmitter, Behaviour)
public:
    static void describe(Describe<ParticleEmitter>& d) {
        d.ZD_FIELD(preset)
            .ZD_FIELD(emitting)
            .ZD_FIELD(rate)
            .ZD_FIELD(burst)
            .field("burstOnEnable", &ParticleEmitter::burst_on_enable)
            .field("burstEvery", &ParticleEmitter::burst_every)
            .ZD_FIELD(capacity)
            .ZD_FIELD(direction)
            .ZD_FIELD(color)
            .op("Burst", &ParticleEmitter::fire_burst)
            .ZD_OP(alive);
    }

    ParticlePreset preset = ParticlePreset::tyre_smoke;
    bool emitting = false;
    float rate = 40;        // particles a second while emitting, at full quality
    int burst = 40;         // particles of one Burst, at full quality
    bool burst_on_enable = false;
    float burst_every = 0;  // seconds between bursts while enabled; 0: no repeats
    int capacity = 120;     // at full quality
    Vec3 direction{0, 1, 0};
    Color color;            // tints the preset's colours

    void fire_burst();
    int alive() const { return pool_.alive(); }
    const fx::ParticleLook& look() const { return look_; }
    const Material& material() const { return material_; }
    // The living particles as quads (see ParticlePool::write_quads); the mesh keeps its memory.
    void write_quads(gfx::MeshData& mesh) const { pool_.write_quads(mesh, look_); }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    float quality_share() const;
    void emit(int count);
    // Takes up changed fields or a new graphics quality; the pool is refilled only then.
    void configure();

    struct Configured {
        ParticlePreset preset;
        int capacity;
        float share;
        Color color;
        bool operator==(const Configured&) const = default;
    };
    std::optional<Configured> configured_;
    fx::ParticlePool pool_;
    fx::ParticleLook look_;
    Material material_;
    float owed_ = 0;  // births carried to the next frame
    float since_burst_ = 0;
    Vec3 last_position_{0};
    bool placed_ = false;
};

// The preset's look and whether it adds light (flames, sparks) rather than covering.
fx::ParticleLook particle_look(ParticlePreset preset);
bool particle_additive(ParticlePreset preset);

}  // namespace zd
