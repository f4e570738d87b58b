/*
 * Forwards a Rigidbody's settings, velocities and forces to its body in the physics world.
 * Settings are also kept in fields, from which a rebuilt body takes them; velocities live in the
 * world alone. Calls look the body up through the physics system, which first builds pending
 * changes. Without a body, setters change just their field, forces are dropped and velocities read
 * as zero.
 */
#include "platform/physics_scene/rigidbody.h"

#include "platform/physics_scene/physics_system.h"

namespace zd {
namespace {

phys::World* world_of(const Component& c) {
    auto* physics = PhysicsSystem::of(c.engine());
    return physics ? &physics->world() : nullptr;
}

phys::BodyId body_of(const Component& c) {
    auto* physics = PhysicsSystem::of(c.engine());
    return physics ? physics->body_of(c.object()) : 0;
}

}  // namespace

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.ZD_FIELD(mass)
        .ZD_FIELD(drag)
        .ZD_FIELD(angularDrag)
        .ZD_FIELD(useGravity)
        .ZD_FIELD(isKinematic)
        .ZD_FIELD(constraints)
        .ZD_FIELD(collisionDetectionMode)
        .ZD_OP(set_kinematic)
        .ZD_OP(set_use_gravity);
}

void Rigidbody::set_kinematic(bool on) {
    isKinematic = on;
    // A nonzero id means there is a physics system, so world_of cannot return null here.
    if (auto id = body_of(*this)) world_of(*this)->set_kinematic(id, on);
}

void Rigidbody::set_use_gravity(bool on) {
    useGravity = on;
    if (auto id = body_of(*this)) world_of(*this)->set_use_gravity(id, on);
}

void Rigidbody::set_constraints(int mask) {
    constraints = mask;
    if (auto id = body_of(*this)) world_of(*this)->set_constraints(id, static_cast<unsigned>(mask));
}

Vec3 Rigidbody::velocity() const {
    auto id = body_of(*this);
    return id ? world_of(*this)->velocity(id) : Vec3(0);
}

void Rigidbody::set_velocity(Vec3 v) {
    if (auto id = body_of(*this)) world_of(*this)->set_velocity(id, v);
}

Vec3 Rigidbody::angular_velocity() const {
    auto id = body_of(*this);
    return id ? world_of(*this)->angular_velocity(id) : Vec3(0);
}

void Rigidbody::set_angular_velocity(Vec3 v) {
    if (auto id = body_of(*this)) world_of(*this)->set_angular_velocity(id, v);
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    auto id = body_of(*this);
    if (!id) return;
    auto* w = world_of(*this);
    switch (mode) {
        case ForceMode::Force: w->add_force(id, force, false); break;
        case ForceMode::Impulse: w->add_force(id, force, true); break;
        // Multiplying by the mass cancels the division the world makes: for mass 4, a change of 3
        // becomes an impulse of 12, and 12 / 4 is 3 again. Acceleration does the same with a
        // force.
        case ForceMode::VelocityChange: w->add_force(id, force * mass, true); break;
        case ForceMode::Acceleration: w->add_force(id, force * mass, false); break;
    }
}

void Rigidbody::add_explosion_force(float force, Vec3 position, float radius, float upwards) {
    if (auto id = body_of(*this)) world_of(*this)->add_explosion_force(id, force, position, radius, upwards);
}

void Rigidbody::on_enable() {
    if (auto* p = PhysicsSystem::of(engine())) p->mark_dirty(&object());
}
// Coming and going need the same mark, because the rebuild itself looks at whether the component
// is enabled.
void Rigidbody::on_disable() { on_enable(); }
void Rigidbody::on_destroy() { on_enable(); }

}  // namespace zd
