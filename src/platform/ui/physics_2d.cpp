/*
 * Bodies are moved by integrating a velocity, and colliders are measured on demand from their
 * object's world matrix. The two meet only in the object's transform: a moved body shows up in the
 * next bounds() call. Queries scan the engine's colliders afresh each time and keep no list of
 * their own.
 */
#include "platform/ui/physics_2d.h"

#include "platform/core/engine.h"

namespace zd {
namespace {
Vec2 g_gravity{0.0f, -9.81f};
}

ui::Rect2 BoxCollider2D::bounds() const {
    const Mat4& m = object().world_matrix();
    const Vec2 lo = offset - size * 0.5f, hi = offset + size * 0.5f;
    // All four corners are needed because a rotation can make any of them the extreme: a unit box
    // turned by 45 degrees gets bounds about 1.41 wide.
    const std::array<Vec2, 4> corners = {
        Vec2(m * Vec4(lo.x, lo.y, 0, 1)), Vec2(m * Vec4(lo.x, hi.y, 0, 1)),
        Vec2(m * Vec4(hi.x, hi.y, 0, 1)), Vec2(m * Vec4(hi.x, lo.y, 0, 1))};
    return ui::bounds_of(corners);
}

bool BoxCollider2D::overlaps(const BoxCollider2D& other) const {
    // Boxes that merely touch have distance 0 and do not overlap.
    return distance(other) < 0;
}

float BoxCollider2D::distance(const BoxCollider2D& other) const {
    const ui::Rect2 a = bounds(), b = other.bounds();
    const Vec2 gap = glm::max(b.min - a.max, a.min - b.max);  // per axis, negative inside
    // Apart on both axes, the nearest points are corners: gaps (3, 4) give 5. Otherwise the larger
    // gap decides: (3, -2) gives 3, and (-1, -5) gives -1, the shallower depth.
    if (gap.x > 0 && gap.y > 0) return glm::length(gap);
    return std::max(gap.x, gap.y);
}

void Rigidbody2D::fixed_update() {
    if (!simulated) return;
    const float dt = engine().time().fixed_delta_time;
    if (!is_kinematic) velocity += Physics2D::gravity() * gravity_scale * dt;
    // Dividing rather than subtracting keeps the velocity from changing sign however large the
    // drag or the step. Drag 1 over 0.02 s leaves 1 / 1.02, about 98%. Kinematic bodies are slowed
    // too.
    if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
    if (velocity == Vec2(0.0f)) return;
    Object& o = object();
    // Uses the velocity already updated in this step, and leaves z alone.
    o.set_position(o.position() + Vec3(velocity * dt, 0.0f));
}

Vec2 Physics2D::gravity() {
    return g_gravity;
}
void Physics2D::set_gravity(Vec2 gravity) {
    g_gravity = gravity;
}

std::vector<BoxCollider2D*> Physics2D::overlap_point(Engine& engine, Vec2 point) {
    std::vector<BoxCollider2D*> out;
    for (BoxCollider2D* c : engine.find_objects_of_type<BoxCollider2D>())
        if (c->active_and_enabled() && c->bounds().contains(point)) out.push_back(c);
    return out;
}

std::vector<BoxCollider2D*> Physics2D::overlap_box(Engine& engine, const ui::Rect2& box) {
    std::vector<BoxCollider2D*> out;
    for (BoxCollider2D* c : engine.find_objects_of_type<BoxCollider2D>()) {
        if (!c->active_and_enabled()) continue;
        const ui::Rect2 b = c->bounds();
        // Strict comparisons, so a shared edge is no overlap, in line with overlaps().
        if (b.min.x < box.max.x && box.min.x < b.max.x && b.min.y < box.max.y &&
            box.min.y < b.max.y)
            out.push_back(c);
    }
    return out;
}

}  // namespace zd
