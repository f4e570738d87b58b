// The state of single bodies: pose, velocity, motion kind, gravity, constraints, layer,
// mass and the forces pushing them.

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/convert.h"
#include "platform/physics/world_impl.h"

namespace zd::phys {

// The rotation is normalised first because Bullet expects a unit quaternion. The broadphase bounds
// are not touched here: mark_moved queues the body, and they catch up before the next step or
// query.
void World::set_transform(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = impl->find(id);
    if (!body) return;
    btRigidBody& rigid = *body->rigid;
    const btTransform target = to_bt(position, glm::normalize(rotation));
    rigid.setWorldTransform(target);
    // A kinematic body keeps its previous pose as the start of its move (Bullet derives its
    // velocity from it); anything else is teleported.
    if (body->motion() != Motion::Kinematic) {
        rigid.setInterpolationWorldTransform(target);
        body->last_transform = target;
        // A sleeping body is skipped by the solver, so without this it would hang still at its new
        // place.
        if (body->dynamic()) rigid.activate(true);
    }
    impl->mark_moved(*body);
}

glm::vec3 World::position(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? to_glm(body->rigid->getWorldTransform().getOrigin()) : glm::vec3(0);
}

bool World::awake(BodyId id) const {
    const Body* body = impl->find(id);
    return body && body->rigid->isActive();
}

// An unknown id gives the identity rotation (glm takes w first).
glm::quat World::rotation(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? to_glm(body->rigid->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

void World::set_scale(BodyId id, glm::vec3 scale) {
    Body* body = impl->find(id);
    if (!body || body->scale == scale) return;
    body->scale = scale;
    // The shape is asked for explicitly: the motion has not changed, so refresh would otherwise
    // keep the shape built for the old scale.
    impl->refresh(*body, body->motion(), true);
}

glm::vec3 World::scale(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? body->scale : glm::vec3(1);
}

glm::vec3 World::velocity(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? to_glm(body->rigid->getLinearVelocity()) : glm::vec3(0);
}

void World::set_velocity(BodyId id, glm::vec3 velocity) {
    Body* body = impl->find(id);
    if (!body || !body->dynamic()) return;
    // The factor is applied per axis, so locked axes take no speed: with a factor of (1, 0, 1), a
    // velocity of (3, 5, 2) becomes (3, 0, 2).
    body->rigid->setLinearVelocity(to_bt(velocity) * body->rigid->getLinearFactor());
    body->rigid->activate(true);
}

glm::vec3 World::angular_velocity(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? to_glm(body->rigid->getAngularVelocity()) : glm::vec3(0);
}

void World::set_angular_velocity(BodyId id, glm::vec3 velocity) {
    Body* body = impl->find(id);
    if (!body || !body->dynamic()) return;
    body->rigid->setAngularVelocity(to_bt(velocity) * body->rigid->getAngularFactor());
    body->rigid->activate(true);
}

void World::set_kinematic(BodyId id, bool kinematic) {
    Body* body = impl->find(id);
    if (!body || body->kinematic == kinematic) return;
    // Read before the flag changes: refresh compares it with the new motion to see whether the
    // body started or stopped moving and needs another shape.
    const Motion was = body->motion();
    body->kinematic = kinematic;
    impl->refresh(*body, was);
}

bool World::kinematic(BodyId id) const {
    const Body* body = impl->find(id);
    return body && body->kinematic;
}

void World::set_use_gravity(BodyId id, bool use_gravity) {
    Body* body = impl->find(id);
    if (!body || body->use_gravity == use_gravity) return;
    body->use_gravity = use_gravity;
    apply_gravity(*body, impl->dynamics.getGravity());
}

bool World::use_gravity(BodyId id) const {
    const Body* body = impl->find(id);
    return body && body->use_gravity;
}

void World::set_constraints(BodyId id, unsigned mask) {
    Body* body = impl->find(id);
    if (!body) return;
    // Only the six low bits are kept: 69 becomes 5, and -1 cast to unsigned becomes 63.
    body->constraints = mask & 63u;
    apply_constraints(*body);
}

unsigned World::constraints(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? body->constraints : 0;
}

void World::set_layer(BodyId id, int layer) {
    Body* body = impl->find(id);
    if (!body || body->layer == layer) return;
    // A bad layer leaves the body on its old one, so the layer table is not asked about an index
    // outside its range.
    if (!LayerTable::valid(layer)) {
        log_warning("physics: layer " + std::to_string(layer) + " out of range, ignored");
        return;
    }
    body->layer = layer;
    // The motion is unchanged, so the shape stays, but the body re-enters the broadphase and its
    // existing pairs are filtered by the new layer.
    impl->refresh(*body);
}

int World::layer(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? body->layer : 0;
}

void World::set_mass(BodyId id, float mass) {
    Body* body = impl->find(id);
    // Clamped before the comparison, so setting -2 on a body of mass 0 changes nothing.
    mass = std::max(0.f, mass);
    if (!body || body->mass == mass) return;
    const Motion was = body->motion();
    body->mass = mass;
    impl->refresh(*body, was);
}

float World::mass(BodyId id) const {
    const Body* body = impl->find(id);
    return body ? body->mass : 0.f;
}

bool World::trigger(BodyId id) const {
    const Body* body = impl->find(id);
    return body && body->trigger;
}

// ---- forces -------------------------------------------------------------------------------

void World::add_force(BodyId id, glm::vec3 force, bool impulse) {
    Body* body = impl->find(id);
    if (!body || !body->dynamic()) return;
    // An impulse changes the velocity at once, a force acts over the next step. With mass 2 and a
    // step of 0.02, an impulse of 10 adds a speed of 5, a force of 10 adds 0.1.
    if (impulse) {
        body->rigid->applyCentralImpulse(to_bt(force));
    } else {
        body->rigid->applyCentralForce(to_bt(force));
    }
    body->rigid->activate(true);
}

void World::add_explosion_force(BodyId id, float force, glm::vec3 center, float radius,
                                float upwards) {
    Body* body = impl->find(id);
    if (!body || !body->dynamic()) return;
    const glm::vec3 position = to_glm(body->rigid->getWorldTransform().getOrigin());
    const float distance = glm::length(position - center);
    if (radius > 0 && distance >= radius) return;
    // Strength falls off linearly to zero at the radius: force 100 and radius 10 give 60 at
    // distance 4. A radius of zero or less means no limit and no falloff.
    const float strength = radius > 0 ? force * (1 - distance / radius) : force;
    // Lowering the centre tilts the push upwards without changing its strength. A body 3 to the
    // side with upwards 4 gives (3, 4, 0), so the direction is (0.6, 0.8, 0).
    const glm::vec3 away = position - (center - glm::vec3(0, upwards, 0));
    const float length = glm::length(away);
    // A body right on the lowered centre has no direction to normalise, so it is pushed straight
    // up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0, 1, 0);
    add_force(id, direction * strength, false);
}

void World::set_gravity(glm::vec3 gravity) {
    impl->dynamics.setGravity(to_bt(gravity));
    // Bullet's own setGravity passes over sleeping bodies and knows nothing of use_gravity, so
    // each body is given its gravity here as well.
    for (auto& [id, body] : impl->bodies) {
        apply_gravity(*body, to_bt(gravity));
    }
}

glm::vec3 World::gravity() const {
    return to_glm(impl->dynamics.getGravity());
}

}  // namespace zd::phys
