/*
 * Keeps two descriptions of a rectangle's place in step: the anchored position and the object's
 * local position. Each sync compares the local position with the one last written; a difference is
 * an outside move and goes into the anchored position, after which the local position is worked
 * out again from the anchors. Parents have to be synced before children. Single accessors do this
 * by walking up the hierarchy, lay_out_tree by walking down it once.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/object.h"
#include "platform/ui/canvas.h"

namespace zd {

RectTransform& rect_transform_of(Object& object) {
    if (auto* rt = object.get_component<RectTransform>()) return *rt;
    return *object.add_component<RectTransform>();
}

RectTransform* RectTransform::parent_rect_transform() const {
    Object* parent = object().parent();
    return parent ? parent->get_component<RectTransform>() : nullptr;
}

ui::Rect2 RectTransform::rect() const {
    const RectTransform* parent = parent_rect_transform();
    if (!parent) return rect_in(nullptr);
    const ui::Rect2 p = parent->rect();
    return rect_in(&p);
}

ui::Rect2 RectTransform::rect_in(const ui::Rect2* parent) const {
    const Vec2 parent_size = parent ? parent->size() : Vec2(0.0f);
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give 380; a centred pivot
    // then makes the rectangle run from -190 to 190.
    const Vec2 size = parent_size * (anchor_max - anchor_min) + size_delta;
    return {-pivot * size, (Vec2(1.0f) - pivot) * size};
}

Vec2 RectTransform::anchor_reference_in(const ui::Rect2* parent) const {
    if (!parent) return Vec2(0.0f);
    const Vec2 low = parent->min + parent->size() * anchor_min;
    const Vec2 high = parent->min + parent->size() * anchor_max;
    // With stretched anchors the reference point lies between them at the pivot's fraction. It is
    // in the parent's own space, the same space as the child's local position.
    return glm::mix(low, high, pivot);
}

void RectTransform::sync() {
    if (RectTransform* parent = parent_rect_transform()) parent->sync();
    sync_self();
}

void RectTransform::sync_self() {
    const RectTransform* parent = parent_rect_transform();
    if (!parent) return sync_self(nullptr);
    const ui::Rect2 p = parent->rect();
    sync_self(&p);
}

void RectTransform::sync_self(const ui::Rect2* parent) {
    // A root canvas is placed by the canvas itself, so the anchor rules are not applied to it.
    if (auto* canvas = object().get_component<Canvas>(); canvas && canvas->is_root()) {
        canvas->place();
        return;
    }
    sync_placed(parent);
}

void RectTransform::sync_placed(const ui::Rect2* parent) {
    const Vec3 local = object().local_position();
    const Vec2 now(local.x, local.y);
    if (!parent) {
        // No rectangle to anchor in: the transform alone places it (a template being copied).
        anchored_position_ = now;
        written_ = now;
        free_ = true;
        return;
    }
    if (free_) {
        // Just placed into a rectangle: it stays where it was put.
        free_ = false;
        anchored_position_ = now - anchor_reference_in(parent);
        written_ = now;
        return;
    }
    // If (10, 0) was written and the object now stands at (10, 30), the anchored position grows by
    // (0, 30). On the first sync nothing has been written yet, so the anchored position from the
    // scene wins over the transform.
    if (written_ && *written_ != now) anchored_position_ += now - *written_;
    const Vec2 wanted = anchor_reference_in(parent) + anchored_position_;
    if (wanted != now) object().set_local_position({wanted, local.z});
    written_ = wanted;
}

Vec2 RectTransform::anchored_position() {
    sync();
    return anchored_position_;
}

void RectTransform::set_anchored_position(Vec2 position) {
    // Takes in a pending outside move first. Otherwise the sync after the assignment would add
    // that move to the new position.
    sync();
    anchored_position_ = position;
    sync_self();
}

std::array<Vec2, 4> RectTransform::world_corners() {
    sync();
    const ui::Rect2 r = rect();
    const Mat4& m = object().world_matrix();
    auto world = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.min.x, r.min.y), world(r.min.x, r.max.y), world(r.max.x, r.max.y),
            world(r.max.x, r.min.y)};
}

Vec2 RectTransform::world_to_local(Vec2 world) {
    sync();
    const Vec4 local = glm::inverse(object().world_matrix()) * Vec4(world, 0.0f, 1.0f);
    return Vec2(local);
}

// `own_rect`: the rectangle of `o`, null when `o` has no RectTransform. Below a canvas no
// canvas is a root canvas, so the look-up for one is skipped there. Inactive objects are laid
// out too: game code reads the places of hidden markers.
void RectTransform::lay_out_below(Object& o, const ui::Rect2* own_rect, bool below_canvas) {
    for (Object* child : o.children()) {
        RectTransform* rt = child->get_component<RectTransform>();
        const bool canvas_below = below_canvas || child->get_component<Canvas>();
        if (!rt) {
            // Parent rectangles are taken from the direct parent only, as in
            // parent_rect_transform(), so an object without one passes null on to its children.
            lay_out_below(*child, nullptr, canvas_below);
            continue;
        }
        if (below_canvas) rt->sync_placed(own_rect);
        else rt->sync_self(own_rect);
        const ui::Rect2 child_rect = rt->rect_in(own_rect);
        lay_out_below(*child, &child_rect, canvas_below);
    }
}

void lay_out_tree(Object& root) {
    const bool canvas = root.get_component<Canvas>() != nullptr;
    RectTransform* rt = root.get_component<RectTransform>();
    if (!rt) return RectTransform::lay_out_below(root, nullptr, canvas);
    // Also syncs the ancestors, so the root may itself be a branch of a larger tree.
    rt->sync();
    const ui::Rect2 own = rt->rect();
    RectTransform::lay_out_below(root, &own, canvas);
}

}  // namespace zd
