/*
 * Pointer presses, drags and arrows are turned into a value and passed to set_value(), which
 * clamps it, moves the fill and handle, and raises the event if the value differs. The value is
 * kept in the slider's own units; the fraction from 0 to 1 is derived from it for placing the
 * rectangles. update() places them again on each frame before the base class handles the tint.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/object.h"

namespace zd {

float Slider::clamped(float v) const {
    // The bounds may be given in either order, but std::clamp needs the lower one first. NaN is
    // replaced before clamping because it would pass through std::clamp unchanged.
    const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value_without_notify(float v) {
    value_ = clamped(v);
    show_value();
}

void Slider::set_value(float v) {
    // Compared through value(), not the raw field, so a stored value outside the range doesn't
    // count as a change when it is merely brought to the bound it already reads as.
    const float before = value();
    set_value_without_notify(v);
    if (value_ != before) on_value_changed.invoke(value_);
}

float Slider::normalized_value() const {
    if (max_value == min_value) return 0;
    return std::clamp((value() - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float n) {
    set_value(min_value + (max_value - min_value) * std::clamp(n, 0.0f, 1.0f));
}

bool Slider::horizontal() const {
    return direction == SliderDirection::left_to_right ||
           direction == SliderDirection::right_to_left;
}

bool Slider::reversed() const {
    return direction == SliderDirection::right_to_left ||
           direction == SliderDirection::top_to_bottom;
}

void Slider::on_pointer_down(const ui::PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (is_interactable()) set_from_pointer(e);
}

void Slider::on_drag(const ui::PointerEvent& e) {
    if (is_interactable()) set_from_pointer(e);
}

// The value under the pointer, along the area the fill or the handle moves in.
void Slider::set_from_pointer(const ui::PointerEvent& e) {
    // The handle and fill are placed by anchors, which are fractions of their parent's rectangle,
    // so the pointer has to be measured in that same parent.
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_rect.get()) area = h->parent_rect_transform();
    if (!area)
        if (RectTransform* f = fill_rect.get()) area = f->parent_rect_transform();
    if (!area) area = &rect_transform_of(object());
    const ui::Rect2 r = area->rect();
    const int axis = horizontal() ? 0 : 1;
    if (r.size()[axis] <= 0) return;
    const float n = (area->world_to_local(e.world())[axis] - r.min[axis]) / r.size()[axis];
    set_normalized_value(reversed() ? 1.0f - n : n);
}

bool Slider::on_move(Vec2 dir) {
    const int axis = horizontal() ? 0 : 1;
    if (dir[axis] == 0 || !is_interactable()) return false;
    const float step = whole_numbers ? 1.0f : (max_value - min_value) * 0.1f;
    // With right_to_left, a left arrow gives false != true, so the sign is positive and the value
    // grows the way the arrow points.
    const float sign = (dir[axis] > 0) != reversed() ? 1.0f : -1.0f;
    set_value(value() + sign * step);
    return true;
}

void Slider::show_value() {
    const float n = normalized_value();
    const int axis = horizontal() ? 0 : 1;
    const float at = reversed() ? 1.0f - n : n;
    if (RectTransform* fill = fill_rect.get()) {
        // The fill grows from the end where the value is lowest: at 0.3 it spans 0 to 0.3 along
        // the axis, or 0.7 to 1 when reversed.
        Vec2 lo(0.0f), hi(1.0f);
        (reversed() ? lo : hi)[axis] = at;
        fill->anchor_min = lo;
        fill->anchor_max = hi;
    }
    if (RectTransform* handle = handle_rect.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = at;
        handle->anchor_min = lo;
        handle->anchor_max = hi;
    }
}

void Slider::update() {
    show_value();  // also follows a value set through scene data or the driver
    Selectable::update();
}

}  // namespace zd
