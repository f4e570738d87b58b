#pragma once
// Plain descriptions and results of the physics world: what a body is made of and what the
// world reports back (contacts, ray hits). No Bullet types here.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace zd::phys {

// 0 = none; ids of destroyed bodies are never reused in a run.
using BodyId = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Mesh /* static triangle mesh */ };

// One collider of a body, in the body's frame. Capsules and cylinders stand along y; a
// capsule's height includes its caps. A mesh on a moving body collides as its convex hull.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 half_extents{0.5f};
    float radius = 0.5f;
    float height = 1;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

struct BodyDesc {
    std::vector<ShapeDesc> shapes;
    float mass = 0;  // 0 = static
    bool kinematic = false;
    bool trigger = false;
    bool use_gravity = true;
    int layer = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    float friction = 0.6f;
    float restitution = 0;
    float linear_damping = 0;
    float angular_damping = 0.05f;
    bool continuous = false;  // fast body: never tunnels through thin volumes
    std::uint64_t user = 0;   // the owner's handle, handed back in every event
    // Whether the owner has hooks for trigger and for collision contacts. A pair nobody hears
    // is not reported: a trigger pair is not even tested, a solid pair only for the solver.
    bool hears_triggers = true;
    bool hears_collisions = true;
};

enum class ContactPhase { Enter, Stay, Exit };
enum class ContactKind { Trigger, Collision };

// body_a has the lower id. normal points from body_b toward body_a; relative_velocity is the
// velocity of a's contact point minus b's. An Exit repeats the last values the pair had.
struct ContactEvent {
    std::uint64_t a, b;
    BodyId body_a, body_b;
    ContactPhase phase;
    ContactKind kind;
    glm::vec3 point, normal;
    glm::vec3 relative_velocity;
};

struct RayHit {
    BodyId body;
    std::uint64_t user;
    glm::vec3 point, normal;
    float distance;
};

enum Constraint : unsigned {
    FreezePosX = 1,
    FreezePosY = 2,
    FreezePosZ = 4,
    FreezeRotX = 8,
    FreezeRotY = 16,
    FreezeRotZ = 32
};

}  // namespace zd::phys
