/*
 * Lists the colliders' described fields and finds the object whose body a collider joins.
 * Enabling, disabling or destroying a collider only marks objects dirty; the physics system
 * rebuilds their bodies later.
 */
#include "platform/physics_scene/colliders.h"

#include "platform/physics_scene/physics_system.h"
#include "platform/physics_scene/rigidbody.h"

namespace zd {

void Collider::describe(Describe<Collider>& d) {
    d.ZD_FIELD(isTrigger)
        .ZD_FIELD(center)
        .ZD_FIELD(friction)
        .ZD_FIELD(bounciness);
}

void BoxCollider::describe(Describe<BoxCollider>& d) { d.ZD_FIELD(size); }
void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.ZD_FIELD(radius);
}
void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.ZD_FIELD(radius).ZD_FIELD(height);
}

Object* Collider::body_owner() const {
    if (isTrigger) return &object();
    for (Object* o = &object(); o; o = o->parent())
        if (auto* rb = o->get_component<Rigidbody>(); rb && rb->enabled()) return o;
    return &object();
}

void Collider::changed() {
    if (auto* physics = PhysicsSystem::of(engine())) {
        physics->mark_dirty(body_owner());
        // The owner may be a parent, so the object itself is marked too and its own records are
        // rebuilt. mark_dirty drops the duplicate when both are the same.
        physics->mark_dirty(&object());
    }
}

void Collider::on_enable() { changed(); }
void Collider::on_disable() { changed(); }
void Collider::on_destroy() { changed(); }

}  // namespace zd
