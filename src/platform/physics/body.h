#pragma once
// One body of the world: its description, built shape and Bullet rigid body (internal).

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "platform/physics/shapes.h"
#include "platform/physics/types.h"

namespace zd::phys {

enum class Motion { Static, Kinematic, Dynamic };

struct Body {
    BodyId id = 0;
    std::uint64_t user = 0;
    std::vector<ShapeDesc> shapes;  // kept to rebuild the shape when the scale changes
    BuiltShape shape;
    std::unique_ptr<btRigidBody> rigid;
    glm::vec3 scale{1};
    float mass = 0;
    bool kinematic = false;
    bool trigger = false;
    bool use_gravity = true;
    bool continuous = false;
    bool enabled = true;
    bool hears_triggers = true;
    bool hears_collisions = true;
    bool moved = false;  // placed since its broadphase bounds were last brought up to date
    int layer = 0;
    unsigned constraints = 0;
    btTransform last_transform;  // where the body ended the last step: the start of a sweep
    // Velocities at the start of the step, before the solver resolved its impacts: what a
    // contact's relative velocity reports.
    btVector3 linear_before{0, 0, 0};
    btVector3 angular_before{0, 0, 0};

    Motion motion() const {
        if (kinematic) return Motion::Kinematic;
        return mass > 0 ? Motion::Dynamic : Motion::Static;
    }
    bool moves() const { return motion() != Motion::Static; }
    bool dynamic() const { return motion() == Motion::Dynamic; }
    btVector3 point_velocity_before(const btVector3& world_point) const {
        if (!moves()) return btVector3(0, 0, 0);
        return linear_before + angular_before.cross(world_point - rigid->getCenterOfMassPosition());
    }
};

// Whether a contact of the two would reach anyone: a trigger pair needs a trigger hook on
// either side, a solid pair a collision hook.
inline bool heard(const Body& a, const Body& b) {
    return a.trigger || b.trigger ? a.hears_triggers || b.hears_triggers
                                  : a.hears_collisions || b.hears_collisions;
}

// A dynamic solid that must not pass through solids: the sweeps stop it at the first one.
inline bool stops_at_solids(const Body& body) {
    return body.continuous && body.dynamic() && !body.trigger;
}

inline Body* body_of(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// Creates the rigid body of a freshly described body (not yet in any world).
void create_rigid(Body& body, const BodyDesc& desc);
// Rebuilds the shape for the current scale and motion and hands it to the rigid body.
void rebuild_shape(Body& body);
// Applies motion kind, mass, flags, gravity, constraints and fast-body settings to the rigid
// body. Call while it is out of the world; `was` is its motion before the change.
void configure(Body& body, Motion was, const btVector3& world_gravity);
// The parts of configure() that are safe while the body is in the world; they wake it.
void apply_gravity(Body& body, const btVector3& world_gravity);
void apply_constraints(Body& body);

}  // namespace zd::phys
