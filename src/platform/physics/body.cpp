#include "platform/physics/body.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/convert.h"

namespace zd::phys {

namespace {

// Bullet multiplies the friction and restitution of two bodies; storing square roots makes
// the pair's value the geometric mean, close to the average designers expect.
float combine_root(float value) {
    return std::sqrt(std::max(0.f, value));
}

btVector3 axis_factors(unsigned constraints, unsigned x, unsigned y, unsigned z) {
    return {constraints & x ? 0.f : 1.f, constraints & y ? 0.f : 1.f, constraints & z ? 0.f : 1.f};
}

int collision_flags(const Body& body) {
    int flags = body.rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.motion() == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.motion() == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return flags;
}

void set_activation(btRigidBody& rigid, Motion now, Motion was) {
    if (now == Motion::Kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else if (now == Motion::Dynamic) {
        if (was == Motion::Kinematic) rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    } else {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
}

}  // namespace

void create_rigid(Body& body, const BodyDesc& desc) {
    body.shape = build_shape(body.shapes, body.scale, body.moves());
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.root);
    info.m_friction = combine_root(desc.friction);
    info.m_restitution = combine_root(desc.restitution);
    info.m_linearDamping = desc.linear_damping;
    info.m_angularDamping = desc.angular_damping;
    body.rigid = std::make_unique<btRigidBody>(info);
    body.rigid->setUserPointer(&body);
    const btTransform start = to_bt(desc.position, glm::normalize(desc.rotation));
    body.rigid->setWorldTransform(start);
    body.rigid->setInterpolationWorldTransform(start);
    body.last_transform = start;
}

void rebuild_shape(Body& body) {
    body.shape = build_shape(body.shapes, body.scale, body.moves());
    body.rigid->setCollisionShape(body.shape.root);
}

void configure(Body& body, Motion was, const btVector3& world_gravity) {
    btRigidBody& rigid = *body.rigid;
    const Motion now = body.motion();
    rigid.setCollisionFlags(collision_flags(body));

    btVector3 inertia(0, 0, 0);
    if (now == Motion::Dynamic) body.shape.root->calculateLocalInertia(body.mass, inertia);
    rigid.setMassProps(now == Motion::Dynamic ? body.mass : 0.f, inertia);
    rigid.updateInertiaTensor();

    apply_gravity(body, world_gravity);
    apply_constraints(body);

    // Bullet's own continuous detection keeps a fast body out of solid walls; triggers are
    // handled by the world's sweeps. Its sphere is swept from the centre of mass, which may
    // sit low in the colliders (a car's does): a modest radius keeps it off the ground.
    const float size = body.shape.min_half_extent;
    const bool ccd = body.continuous && body.moves() && size > 0;
    rigid.setCcdMotionThreshold(ccd ? size : 0.f);
    rigid.setCcdSweptSphereRadius(ccd ? 0.5f * size : 0.f);

    set_activation(rigid, now, was);
}

void apply_gravity(Body& body, const btVector3& world_gravity) {
    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!body.use_gravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(flags);
    const bool pulled = body.use_gravity && body.dynamic();
    rigid.setGravity(pulled ? world_gravity : btVector3(0, 0, 0));
    if (body.dynamic()) rigid.activate(true);
}

void apply_constraints(Body& body) {
    btRigidBody& rigid = *body.rigid;
    const unsigned c = body.constraints;
    rigid.setLinearFactor(axis_factors(c, FreezePosX, FreezePosY, FreezePosZ));
    rigid.setAngularFactor(axis_factors(c, FreezeRotX, FreezeRotY, FreezeRotZ));
    // Bullet's factors only filter forces and impulses; a frozen axis also stops moving.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
    if (body.dynamic()) rigid.activate(true);
}

}  // namespace zd::phys
