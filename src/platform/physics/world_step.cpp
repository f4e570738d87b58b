// The fixed step and the contacts it produces.

#include <algorithm>

#include "platform/physics/convert.h"
#include "platform/physics/world_impl.h"

namespace zd::phys {

namespace {

// Bodies this close count as touching (Bullet keeps points a little beyond contact).
constexpr float kTouchSlop = 0.01f;

const btManifoldPoint* deepest_point(const btPersistentManifold& manifold) {
    const btManifoldPoint* best = nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (!best || point.getDistance() < best->getDistance()) best = &point;
    }
    return best;
}

void report_manifolds(btCollisionDispatcher& dispatcher, const LayerTable& layers,
                      ContactTracker& contacts) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* point = deepest_point(manifold);
        if (!point || point->getDistance() > kTouchSlop) continue;
        const Body* a = body_of(manifold.getBody0());
        const Body* b = body_of(manifold.getBody1());
        // The filter is asked again: a pair cached before a matrix change may linger a step.
        if (!a || !b || !may_touch(*a, *b, layers)) continue;
        if (!heard(*a, *b)) {
            // Only the sweeps of a body that solids stop ask about its unheard touches.
            if (stops_at_solids(*a) || stops_at_solids(*b))
                contacts.touch_unheard(*a, *b, point->getDistance());
            continue;
        }
        const btVector3 on_a = point->getPositionWorldOnA();
        const btVector3 on_b = point->getPositionWorldOnB();
        const btVector3 velocity = a->point_velocity_before(on_a) - b->point_velocity_before(on_b);
        contacts.touch(*a, *b, to_glm((on_a + on_b) * 0.5f), to_glm(point->m_normalWorldOnB),
                       to_glm(velocity), point->getDistance());
    }
}

}  // namespace

void World::step(float dt) {
    if (!(dt > 0)) return;
    Impl& w = *impl;
    w.update_moved_bounds();
    for (StepHook* hook : w.hooks) hook->pre_step(dt);
    w.update_moved_bounds();  // a hook may have placed bodies too
    for (Body* body : w.moving_bodies()) {
        body->linear_before = body->rigid->getLinearVelocity();
        body->angular_before = body->rigid->getAngularVelocity();
    }
    w.contacts.begin_step();
    w.dynamics.stepSimulation(dt, 0, dt);  // exactly one substep of dt
    report_manifolds(w.dispatcher, w.layers, w.contacts);
    w.contacts.index_discrete();
    w.sweeper.run(w.dynamics, w.moving_bodies(), w.layers, w.contacts);
    w.contacts.end_step();
    if (w.digest) w.digest->add_step(w.moving_bodies(), w.contacts.events());
}

const std::vector<ContactEvent>& World::contacts() const {
    return impl->contacts.events();
}

void World::record_digest() {
    if (!impl->digest) impl->digest = std::make_unique<StepDigest>();
}

const StepDigest* World::digest() const {
    return impl->digest.get();
}

void World::add_step_hook(StepHook* hook) {
    if (hook && std::find(impl->hooks.begin(), impl->hooks.end(), hook) == impl->hooks.end()) {
        impl->hooks.push_back(hook);
    }
}

void World::remove_step_hook(StepHook* hook) {
    impl->hooks.erase(std::remove(impl->hooks.begin(), impl->hooks.end(), hook), impl->hooks.end());
}

}  // namespace zd::phys
