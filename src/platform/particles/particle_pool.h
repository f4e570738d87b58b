#pragma once
// One emitter's particles: a fixed pool filled once and recycled, so a running effect never
// allocates. Each particle moves with gravity and drag, grows and fades over its life; the
// pool writes the living ones as camera-facing quads for the renderer.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/mesh_data.h"

namespace zd::fx {

struct ParticleLook {
    float lifetime = 1.0f;         // seconds
    float lifetime_spread = 0.3f;  // a share of the lifetime, either way
    float speed = 2.0f;            // m/s at birth, along the emitter's direction
    float spread = 0.3f;           // 0: straight along the direction, 1: any way at all
    float size_start = 0.3f, size_end = 1.0f;  // metres across
    glm::vec4 color_start{1.0f}, color_end{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;          // m/s^2 downward (negative rises, like smoke)
    float drag = 0.5f;             // 1/s
};

class ParticlePool {
public:
    explicit ParticlePool(int capacity = 0, std::uint32_t seed = 1);
    void set_capacity(int capacity);  // drops the living ones; allocates once
    int capacity() const { return static_cast<int>(particles_.size()); }
    int alive() const { return alive_; }

    // Births at `origin` heading along `direction` (normalised here), carried by `velocity`
    // (the emitter's own motion). Beyond the capacity the oldest are not replaced: a full
    // pool simply skips the births.
    void emit(int count, glm::vec3 origin, glm::vec3 direction, glm::vec3 velocity,
              const ParticleLook& look);
    void update(float dt, const ParticleLook& look);
    void clear() { alive_ = 0; }

    // Four vertices a particle: the centre as position, the corner (-1..1) and size in the
    // normal, colour per vertex; uvs 0..1. The mesh keeps its memory between calls.
    void write_quads(gfx::MeshData& mesh, const ParticleLook& look) const;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, life;
    };
    float random01();

    std::vector<Particle> particles_;
    int alive_ = 0;
    std::uint32_t state_;
};

}  // namespace zd::fx
