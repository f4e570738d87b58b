#pragma once
// The small 2D physics the menus use: boxes on UI objects and bodies that fall under a global
// 2D gravity, in world units (pixels for objects on a root canvas). Bodies move the object's
// position, which its RectTransform adopts. Colliders are queried for overlaps and gaps;
// there is no collision response.

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace zd {

class Engine;

class BoxCollider2D : public Behaviour {
    ZD_COMPONENT(BoxCollider2D, Behaviour)
public:
    static void describe(Describe<BoxCollider2D>& d) {
        d.ZD_FIELD(size)
            .ZD_FIELD(offset)
            .field("isTrigger", &BoxCollider2D::is_trigger);
    }

    Vec2 size{1.0f};    // in the object's own units, scaled with it
    Vec2 offset{0.0f};  // centre relative to the object's position
    bool is_trigger = false;

    // The box in world space (axis-aligned around a rotated object).
    ui::Rect2 bounds() const;
    bool overlaps(const BoxCollider2D& other) const;
    // The gap between the boxes' edges; negative, the depth of the overlap.
    float distance(const BoxCollider2D& other) const;
};

class Rigidbody2D : public Component {
    ZD_COMPONENT(Rigidbody2D, Component)
public:
    static void describe(Describe<Rigidbody2D>& d) {
        d.field("gravityScale", &Rigidbody2D::gravity_scale)
            .field("isKinematic", &Rigidbody2D::is_kinematic)
            .ZD_FIELD(drag)
            .ZD_FIELD(simulated)
            .ZD_FIELD(velocity);
    }

    float gravity_scale = 1;
    bool is_kinematic = false;  // moves by its velocity only, never by gravity
    float drag = 0;             // share of the speed lost per second
    bool simulated = true;
    Vec2 velocity{0.0f};

    void fixed_update() override;
};

class Physics2D {
public:
    static Vec2 gravity();
    static void set_gravity(Vec2 gravity);
    // Enabled colliders on active objects containing a world point, or overlapping a box.
    static std::vector<BoxCollider2D*> overlap_point(Engine& engine, Vec2 point);
    static std::vector<BoxCollider2D*> overlap_box(Engine& engine, const ui::Rect2& box);
};

}  // namespace zd
