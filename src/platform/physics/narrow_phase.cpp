#include "platform/physics/narrow_phase.h"

#include "platform/physics/box_overlap.h"
#include "platform/physics/convert.h"
#include "platform/physics/filter.h"

namespace zd::phys {

Dispatcher::Dispatcher(btCollisionConfiguration* config, const LayerTable& layers,
                       ContactTracker& contacts)
    : btCollisionDispatcher(config), layers_(layers), contacts_(contacts) {
    setNearCallback(&Dispatcher::near_callback);
}

void Dispatcher::near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(dispatcher);
    const Body* a = body_of(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const Body* b = body_of(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a && b && (a->trigger || b->trigger) && self.settle_trigger_pair(pair, *a, *b)) return;
    defaultNearCallback(pair, dispatcher, info);
}

bool Dispatcher::settle_trigger_pair(btBroadphasePair& pair, const Body& a, const Body& b) {
    if (!heard(a, b) || !may_touch(a, b, layers_)) {
        forget(pair);
        return true;
    }
    if (!a.shape.boxes_only || !b.shape.boxes_only ||
        !a.rigid->checkCollideWith(b.rigid.get()) || !b.rigid->checkCollideWith(a.rigid.get()))
        return false;
    if (!settle_boxes(a, b)) return false;
    forget(pair);
    return true;
}

bool Dispatcher::settle_boxes(const Body& a, const Body& b) {
    BoxOverlap deepest;
    for (const ConvexPart& part_a : a.shape.convex_parts) {
        const OrientedBox box_a =
            OrientedBox::around(*part_a.shape, a.rigid->getWorldTransform() * part_a.local);
        for (const ConvexPart& part_b : b.shape.convex_parts) {
            const OrientedBox box_b =
                OrientedBox::around(*part_b.shape, b.rigid->getWorldTransform() * part_b.local);
            const BoxOverlap overlap = box_overlap(box_a, box_b);
            if (overlap.kind == BoxOverlap::Kind::Unsure) return false;
            if (overlap.kind == BoxOverlap::Kind::Deep &&
                (deepest.kind != BoxOverlap::Kind::Deep || overlap.depth > deepest.depth))
                deepest = overlap;
        }
    }
    if (deepest.kind == BoxOverlap::Kind::Deep) {
        const btVector3 velocity =
            a.point_velocity_before(deepest.point) - b.point_velocity_before(deepest.point);
        contacts_.touch(a, b, to_glm(deepest.point), to_glm(deepest.normal), to_glm(velocity),
                        -deepest.depth);
    }
    return true;
}

void Dispatcher::forget(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

}  // namespace zd::phys
