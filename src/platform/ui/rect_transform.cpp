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
    const Vec2 parent_size = parent ? parent->size() : Vec2(0.0f);
    const Vec2 size = parent_size * (anchor_max - anchor_min) + size_delta;
    return {-pivot * size, (Vec2(1.0f) - pivot) * size};
}

Vec2 RectTransform::anchor_reference() const {
    const RectTransform* parent = parent_rect_transform();
    if (!parent) return Vec2(0.0f);
    const ui::Rect2 p = parent->rect();
    const Vec2 low = p.min + p.size() * anchor_min;
    const Vec2 high = p.min + p.size() * anchor_max;
    return glm::mix(low, high, pivot);
}

void RectTransform::sync() {
    if (RectTransform* parent = parent_rect_transform()) parent->sync();
    sync_self();
}

void RectTransform::sync_self() {
    if (auto* canvas = object().get_component<Canvas>(); canvas && canvas->is_root()) {
        canvas->place();
        return;
    }
    const Vec3 local = object().local_position();
    const Vec2 now(local.x, local.y);
    if (!parent_rect_transform()) {
        // No rectangle to anchor in: the transform alone places it (a template being copied).
        anchored_position_ = now;
        written_ = now;
        free_ = true;
        return;
    }
    if (free_) {
        // Just placed into a rectangle: it stays where it was put.
        free_ = false;
        anchored_position_ = now - anchor_reference();
        written_ = now;
        return;
    }
    if (written_ && *written_ != now) anchored_position_ += now - *written_;
    const Vec2 wanted = anchor_reference() + anchored_position_;
    if (wanted != now) object().set_local_position({wanted, local.z});
    written_ = wanted;
}

Vec2 RectTransform::anchored_position() {
    sync();
    return anchored_position_;
}

void RectTransform::set_anchored_position(Vec2 position) {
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

}  // namespace zd
