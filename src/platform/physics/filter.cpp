#include "platform/physics/filter.h"

namespace zd::phys {

namespace {

const Body* body_of(const btBroadphaseProxy* proxy) {
    return phys::body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace

bool may_touch(const Body& a, const Body& b, const LayerTable& layers) {
    if (&a == &b || !a.enabled || !b.enabled || layers.ignored(a.layer, b.layer)) return false;
    if (a.dynamic() || b.dynamic()) return true;
    // Static and kinematic bodies do not collide with each other, but a moving trigger
    // (a sensor carried by a kinematic car) still meets static volumes.
    return (a.trigger || b.trigger) && (a.moves() || b.moves());
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Body* a = body_of(p0);
    const Body* b = body_of(p1);
    if (a && b) return may_touch(*a, *b, layers);
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
}

bool QueryFilter::accepts(const btBroadphaseProxy* proxy) const {
    const Body* body = body_of(proxy);
    if (!body || !body->enabled || body->id == ignore) return false;
    if (body->trigger && !hit_triggers) return false;
    return (layer_mask >> body->layer) & 1u;
}

}  // namespace zd::phys
