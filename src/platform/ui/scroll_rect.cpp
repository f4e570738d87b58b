/*
 * Keeps a content rectangle scrolled under a view, moved by dragging, the wheel, code and its own
 * motion after release. bounds() expresses both rectangles in the view's space, offset() turns
 * them into the correction that covers the view again, and the movers write the result to the
 * content's anchored position. While a drag lasts, late_update() only measures the velocity; once
 * it ends, the same velocity feeds the inertia and the spring. The change event comes from
 * comparing positions between frames, so a move made through any path is reported.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/engine.h"

namespace zd {
namespace {

// How far an over-pulled edge actually follows the finger: less and less, up to the view size.
float rubber_delta(float over, float view_size) {
    // A view without size would make the division below fail.
    if (view_size <= 0) return 0;
    // With a view of 100, an over-pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5; the result
    // nears 100 but never reaches it, and keeps the sign of the pull.
    return (1 - 1 / (std::abs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1 : 1);
}

// A critically damped spring towards `target` that arrives in about `smooth_time`.
float spring_towards(float current, float target, float& speed, float smooth_time, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2 / smooth_time;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step crossed the target from either side, and also when it started on it; the
    // spring then rests there with no speed left.
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform& ScrollRect::view() {
    if (RectTransform* v = viewport.get()) return *v;
    return rect_transform_of(object());
}

// Measured afresh on each call, because the content moves between calls. Turned content counts as
// the upright box around its corners.
ScrollRect::Bounds ScrollRect::bounds() {
    RectTransform& v = view();
    Bounds b{v.rect(), {}};
    RectTransform* c = content.get();
    if (!c) return b;
    std::array<Vec2, 4> corners = c->world_corners();
    for (Vec2& p : corners) p = v.world_to_local(p);
    b.content = ui::bounds_of(corners);
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Vec2 size = b.content.size(), center = b.content.center();
    const Vec2 excess = b.view.size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // Keeps the pivot's side in place: content 40 high with pivot y 1 in a view of 100 has
            // an excess of 60, so the centre drops by 30 and the top edge stays where it was.
            center[axis] -= excess[axis] * (c->pivot[axis] - 0.5f);
            size[axis] = b.view.size()[axis];
        }
    b.content = {center - size * 0.5f, center + size * 0.5f};
    return b;
}

// How far the content must move, after moving by `delta`, to cover the view again.
Vec2 ScrollRect::offset(const Bounds& b, Vec2 delta) const {
    Vec2 out(0.0f);
    if (movement_type == MovementType::unrestricted) return out;
    const Vec2 lo = b.content.min + delta, hi = b.content.max + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // At most one edge per axis can be uncovered, since bounds() makes the content at least as
        // large as the view. With a view of 0 to 100 and content moved to 10 to 160, the answer is
        // -10.
        if (lo[axis] > b.view.min[axis])
            out[axis] = b.view.min[axis] - lo[axis];
        else if (hi[axis] < b.view.max[axis])
            out[axis] = b.view.max[axis] - hi[axis];
    }
    return out;
}

void ScrollRect::reveal(RectTransform& target) {
    RectTransform* c = content.get();
    if (!c) return;
    RectTransform& v = view();
    std::array<Vec2, 4> corners = target.world_corners();
    for (Vec2& p : corners) p = v.world_to_local(p);
    const ui::Rect2 shown = v.rect(), wanted = ui::bounds_of(corners);
    Vec2 move(0.0f);
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // The left or bottom edge goes first, which decides the case of a target larger than the
        // view: -20 to 130 in a view of 0 to 100 moves by 20 and ends at 0 to 150.
        if (wanted.min[axis] < shown.min[axis])
            move[axis] = shown.min[axis] - wanted.min[axis];
        else if (wanted.max[axis] > shown.max[axis])
            move[axis] = shown.max[axis] - wanted.max[axis];
    }
    if (move == Vec2(0.0f)) return;
    // Otherwise leftover inertia would carry the target out of view again.
    stop_movement();
    // A distance in the view's space is added to the anchored position unconverted, which holds
    // only while both share one scale.
    c->set_anchored_position(c->anchored_position() + move);
}

void ScrollRect::on_begin_drag(const ui::PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c || !active_and_enabled()) return;
    stop_movement();
    dragging_ = true;
    // From where the finger went down, so the content stays under it all the way.
    drag_start_pointer_ = view().world_to_local(ui::pixel_to_world(e.press_position));
    drag_start_content_ = c->anchored_position();
    drag_began.invoke();
}

// Places the content from the start of the drag instead of adding up deltas, so corrections at the
// edges don't pile up and the content meets the finger again on the way back.
void ScrollRect::on_drag(const ui::PointerEvent& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const Vec2 now = c->anchored_position();
    Vec2 wanted = drag_start_content_ + (pointer_in_view(e) - drag_start_pointer_);
    if (!horizontal) wanted.x = now.x;
    if (!vertical) wanted.y = now.y;
    const Bounds b = bounds();
    const Vec2 over = offset(b, wanted - now);
    // First stops at the edge, then the elastic case gives back part of the pull: 100 too far in a
    // view of 100 leaves the content about 35.5 past the edge.
    wanted += over;
    if (movement_type == MovementType::elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (over[axis] != 0) wanted[axis] -= rubber_delta(over[axis], b.view.size()[axis]);
    c->set_anchored_position(wanted);
}

void ScrollRect::on_end_drag(const ui::PointerEvent&) {
    // A drag already cut short by on_disable() ends without raising the event.
    if (!dragging_) return;
    dragging_ = false;
    drag_ended.invoke();
}

void ScrollRect::on_scroll(const ui::PointerEvent&, Vec2 notches) {
    RectTransform* c = content.get();
    if (!c || !active_and_enabled()) return;
    // The wheel turned away shows what lies above: the content moves down.
    Vec2 d(-notches.x, -notches.y);
    // With a single axis enabled, the stronger of the two wheel directions drives it, so a plain
    // wheel also scrolls a horizontal list. One notch away at sensitivity 20 moves such a list 20
    // to the right, towards its start.
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        d.x = std::abs(notches.y) > std::abs(notches.x) ? notches.y : d.x;
        d.y = 0;
    }
    const Vec2 now = c->anchored_position();
    Vec2 wanted = now + d * scroll_sensitivity;
    // Only clamped content is corrected at once; elastic content may pass the edge here, and
    // step_released() pulls it back.
    if (movement_type == MovementType::clamped) wanted += offset(bounds(), wanted - now);
    c->set_anchored_position(wanted);
}

void ScrollRect::on_disable() {
    dragging_ = false;
    stop_movement();
}

void ScrollRect::step_released(RectTransform& c, const Bounds& b, float dt) {
    const Vec2 over = offset(b, Vec2(0.0f));
    // Content at rest is not written to.
    if (over == Vec2(0.0f) && velocity_ == Vec2(0.0f)) return;
    const Vec2 now = c.anchored_position();
    Vec2 pos = now;
    for (int axis = 0; axis < 2; ++axis) {
        if (movement_type == MovementType::elastic && over[axis] != 0) {
            float speed = velocity_[axis];
            // The target is worked out again each frame from the current bounds, so the spring
            // follows content that changes size. Speeds below 1 unit per second are dropped so
            // that the motion ends.
            pos[axis] = spring_towards(pos[axis], pos[axis] + over[axis], speed, elasticity, dt);
            velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
        } else if (inertia) {
            // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
            // 1000 is down to 135 after one second, however many frames it took.
            velocity_[axis] *= std::pow(deceleration_rate, dt);
            if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
            pos[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0;
        }
    }
    // The bounds were read before the move, so the offset needs the distance from the old
    // position.
    if (movement_type == MovementType::clamped) pos += offset(b, pos - now);
    c.set_anchored_position(pos);
}

void ScrollRect::late_update() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = engine().time().unscaled_delta_time;
    if (!dragging_ && dt > 0) step_released(*c, bounds(), dt);
    // Read after the released step, so this frame's own motion counts towards the change event.
    const Vec2 now = c->anchored_position();
    if (dragging_ && inertia && dt > 0 && previous_position_) {
        const Vec2 measured = (now - *previous_position_) / dt;
        // Smooths the speed over several frames: at 60 frames a second each measurement weighs one
        // sixth, and from 0.1 seconds on it replaces the old value.
        velocity_ = glm::mix(velocity_, measured, std::min(dt * 10, 1.0f));
    }
    if (previous_position_ && *previous_position_ != now)
        value_changed.invoke(normalized_position());
    previous_position_ = now;
}

float ScrollRect::normalized(int axis) {
    const Bounds b = bounds();
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is just the side the
    // content is displaced to.
    if (hidden <= 0) return b.view.min[axis] > b.content.min[axis] ? 1.0f : 0.0f;
    // A view of 0 to 100 over content of -50 to 250 hides 200, giving 50 / 200 = 0.25.
    return (b.view.min[axis] - b.content.min[axis]) / hidden;
}

void ScrollRect::set_normalized(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    const Bounds b = bounds();
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    // The inverse of normalized(): 0.25 with 200 hidden puts the content's lower edge 50 below the
    // view's. The value is not limited to 0 to 1.
    const float delta = (b.view.min[axis] - value * hidden) - b.content.min[axis];
    Vec2 pos = c->anchored_position();
    pos[axis] += delta;
    c->set_anchored_position(pos);
    velocity_[axis] = 0;
}

Vec2 ScrollRect::normalized_position() {
    return {normalized(0), normalized(1)};
}

void ScrollRect::set_normalized_position(Vec2 position) {
    set_normalized(position.x, 0);
    set_normalized(position.y, 1);
}

}  // namespace zd
