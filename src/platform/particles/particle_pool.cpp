/*
 * Simulates particles in a fixed array whose first alive_ entries are the living ones. emit()
 * appends at that boundary, update() ages and moves them and fills gaps from the end, and
 * write_quads() turns the living range into quads. Speed and life are fixed at birth, while
 * gravity, drag, size and colour come from the look passed to each later call.
 */
#include "platform/particles/particle_pool.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace zd::fx {

// Zero is replaced because xorshift can never leave a zero state.
ParticlePool::ParticlePool(int capacity, std::uint32_t seed) : state_(seed ? seed : 1) {
    set_capacity(capacity);
}

void ParticlePool::set_capacity(int capacity) {
    particles_.assign(static_cast<std::size_t>(std::max(capacity, 0)), Particle{});
    alive_ = 0;
}

float ParticlePool::random01() {
    // xorshift32: cheap, and the same sequence for the same seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to 1, both included.
    return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticlePool::emit(int count, glm::vec3 origin, glm::vec3 direction, glm::vec3 velocity,
                        const ParticleLook& look) {
    const float length = glm::length(direction);
    const glm::vec3 heading = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
    for (int i = 0; i < count && alive_ < capacity(); ++i) {
        const glm::vec3 jitter(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
        glm::vec3 way = heading + jitter * (2.0f * look.spread);
        const float way_length = glm::length(way);
        // Jitter can cancel the heading almost entirely; falling back avoids dividing by nearly
        // zero.
        way = way_length > 1e-6f ? way / way_length : heading;
        // Between 0.6 and 1.4 times the look's speed: 2 m/s gives 1.2 to 2.8.
        const float speed = look.speed * (0.6f + 0.8f * random01());
        // A lifetime of 1 with spread 0.3 gives 0.7 to 1.3 seconds. The floor keeps life positive
        // for the division in write_quads().
        const float life =
            std::max(0.05f, look.lifetime * (1.0f + look.lifetime_spread * (random01() * 2 - 1)));
        particles_[alive_++] = {origin, velocity + way * speed, 0.0f, life};
    }
}

void ParticlePool::update(float dt, const ParticleLook& look) {
    // Exponential decay makes drag independent of the step size: two half steps slow a particle as
    // much as one whole step.
    const float keep = std::exp(-look.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_[--alive_];  // the last one takes its place
            // The index stays put, so the particle just moved in is updated too.
            continue;
        }
        p.velocity.y -= look.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticlePool::write_quads(gfx::MeshData& mesh, const ParticleLook& look) const {
    // Room for a full pool at once, so a mesh that has held it never grows again.
    const auto most = static_cast<std::size_t>(capacity()) * 4;
    mesh.positions.reserve(most);
    mesh.normals.reserve(most);
    mesh.uvs.reserve(most);
    mesh.colors.reserve(most);
    mesh.indices.reserve(most / 4 * 6);
    const auto vertices = static_cast<std::size_t>(alive_) * 4;
    mesh.positions.resize(vertices);
    mesh.normals.resize(vertices);
    mesh.uvs.resize(vertices);
    mesh.colors.resize(vertices);
    mesh.indices.resize(static_cast<std::size_t>(alive_) * 6);
    static constexpr glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        // Stays below 1 after an update, which removes particles that reach their life.
        const float t = p.age / p.life;
        const float half_size = 0.5f * glm::mix(look.size_start, look.size_end, t);
        const glm::vec4 colour = glm::mix(look.color_start, look.color_end, t);
        const auto base = static_cast<std::size_t>(i) * 4;
        for (std::size_t c = 0; c < 4; ++c) {
            mesh.positions[base + c] = p.position;
            mesh.normals[base + c] = glm::vec3(corners[c], half_size);
            mesh.uvs[base + c] = corners[c] * 0.5f + 0.5f;
            mesh.colors[base + c] = colour;
        }
        const auto b = static_cast<std::uint32_t>(base);
        const std::size_t at = static_cast<std::size_t>(i) * 6;
        // Two triangles share the diagonal from corner 0 to corner 2; particle 1 gets 4, 7, 6 and
        // 4, 6, 5.
        mesh.indices[at + 0] = b;
        mesh.indices[at + 1] = b + 3;
        mesh.indices[at + 2] = b + 2;
        mesh.indices[at + 3] = b;
        mesh.indices[at + 4] = b + 2;
        mesh.indices[at + 5] = b + 1;
    }
}

}  // namespace zd::fx
