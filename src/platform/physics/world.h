#pragma once
// The 3D physics world over Bullet: one body per game object (several colliders make a
// compound), layers with an ignore matrix, triggers, contact events per fixed step, ray casts
// and overlap queries. Single-threaded; the caller steps it at a fixed rate.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/physics/types.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace zd::phys {

class StepDigest;

// Runs at the start of every step, before gravity, contacts and the solver move the bodies:
// a car's suspension and tyres push there, so that what they add is solved with the rest.
class StepHook {
public:
    virtual ~StepHook() = default;
    virtual void pre_step(float dt) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    BodyId create_body(const BodyDesc& desc);
    void destroy_body(BodyId id);
    bool exists(BodyId id) const;
    std::uint64_t user(BodyId id) const;

    // A disabled body leaves the simulation (no contacts, no queries) and keeps its state.
    void set_enabled(BodyId id, bool enabled);
    bool enabled(BodyId id) const;
    // Whether the body's owner listens to trigger and to collision contacts (BodyDesc); takes
    // effect from the next step, where a pair that becomes heard starts with its Enter.
    void set_hearing(BodyId id, bool triggers, bool collisions);

    // Teleports a body; for a kinematic body this is its target for the next step, which it
    // reaches by moving (it pushes bodies and meets triggers on the way). The order bodies are
    // placed in between two steps does not change what the next step does.
    void set_transform(BodyId id, glm::vec3 position, glm::quat rotation);
    glm::vec3 position(BodyId id) const;
    // False while the body sleeps (it has come to rest and nothing has touched it since).
    bool awake(BodyId id) const;
    glm::quat rotation(BodyId id) const;
    void set_scale(BodyId id, glm::vec3 scale);
    glm::vec3 scale(BodyId id) const;

    glm::vec3 velocity(BodyId id) const;
    void set_velocity(BodyId id, glm::vec3 velocity);
    glm::vec3 angular_velocity(BodyId id) const;
    void set_angular_velocity(BodyId id, glm::vec3 velocity);

    void set_kinematic(BodyId id, bool kinematic);
    bool kinematic(BodyId id) const;
    void set_use_gravity(BodyId id, bool use_gravity);
    bool use_gravity(BodyId id) const;
    void set_constraints(BodyId id, unsigned mask);
    unsigned constraints(BodyId id) const;
    void set_layer(BodyId id, int layer);
    int layer(BodyId id) const;
    void set_mass(BodyId id, float mass);  // 0 makes a non-kinematic body static
    float mass(BodyId id) const;
    bool trigger(BodyId id) const;

    // A force acts over the next step; an impulse changes the velocity at once.
    void add_force(BodyId id, glm::vec3 force, bool impulse);
    // Push like a blast at `center`: strength falls off linearly to 0 at `radius` (a radius of
    // 0 or less pushes at full strength anywhere); `upwards` lowers the apparent centre by that
    // many units, so bodies are thrown up. Acts as a force over the next step.
    void add_explosion_force(BodyId id, float force, glm::vec3 center, float radius, float upwards);

    void set_gravity(glm::vec3 gravity);  // default (0, -9.81, 0)
    glm::vec3 gravity() const;

    // 32 layers. Names are project settings: only "Default" (0) is named at start.
    void set_layer_name(int layer, std::string name);
    int layer_index(std::string_view name) const;  // -1 when no layer has that name
    std::string_view layer_name(int layer) const;
    void set_ignore_layer_pair(int a, int b, bool ignore);
    bool ignored(int a, int b) const;
    std::vector<std::pair<int, int>> ignored_layer_pairs() const;  // (a <= b), sorted
    // The layers a body of `layer` can touch, as a ray mask (wheel rays use it).
    std::uint32_t collision_mask(int layer) const;

    // Simulates dt seconds as one step and collects that step's contact events: Enter on the
    // first step two bodies touch, Stay while they do, Exit on the step after. A pair whose
    // body was destroyed or disabled gets its Exit on the next step.
    void step(float dt);
    const std::vector<ContactEvent>& contacts() const;
    // Hooks run in the order they were added; they must not add or remove hooks.
    void add_step_hook(StepHook* hook);
    void remove_step_hook(StepHook* hook);
    // Fingerprints every step from now on (contacts, poses and velocities of moving bodies),
    // so that two runs can be compared bit for bit; it costs time, so it is off until asked.
    void record_digest();
    const StepDigest* digest() const;  // null until record_digest()

    // `dir` need not be normalised; an infinite max_distance is allowed. `ignore` skips one
    // body (a car's own chassis).
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                  std::uint32_t layer_mask = kAllLayers, bool hit_triggers = false,
                                  BodyId ignore = 0) const;
    // Every body on the ray once (its nearest hit), nearest first.
    std::vector<RayHit> raycast_all(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                    std::uint32_t layer_mask = kAllLayers,
                                    bool hit_triggers = false, BodyId ignore = 0) const;
    // Bodies (triggers included) whose colliders touch the sphere, by ascending id.
    std::vector<BodyId> overlap_sphere(glm::vec3 center, float radius,
                                       std::uint32_t layer_mask = kAllLayers) const;

    btDiscreteDynamicsWorld* bullet();
    btRigidBody* bullet_body(BodyId id);  // stays the same object for the body's lifetime

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace zd::phys
