#pragma once
// Collider components: the shapes physics sees. Solid colliders join the body of the nearest
// Rigidbody above them (or a static body of their own); a trigger collider is a volume of its
// own that follows its object and reports contacts without pushing anything.

#include "platform/core/engine.h"

namespace zd {

class Collider : public Component {
    ZD_COMPONENT(Collider, Component)
public:
    static void describe(Describe<Collider>& d);
    bool isTrigger = false;
    Vec3 center{0};
    float friction = 0.6f;
    float bounciness = 0;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    // The object whose body this collider belongs to.
    Object* body_owner() const;

protected:
    void changed();
};

class BoxCollider : public Collider {
    ZD_COMPONENT(BoxCollider, Collider)
public:
    static void describe(Describe<BoxCollider>& d);
    Vec3 size{1};
};

class SphereCollider : public Collider {
    ZD_COMPONENT(SphereCollider, Collider)
public:
    static void describe(Describe<SphereCollider>& d);
    float radius = 0.5f;
};

// Upright capsule (along the object's y axis).
class CapsuleCollider : public Collider {
    ZD_COMPONENT(CapsuleCollider, Collider)
public:
    static void describe(Describe<CapsuleCollider>& d);
    float radius = 0.5f;
    float height = 2;
};

}  // namespace zd
