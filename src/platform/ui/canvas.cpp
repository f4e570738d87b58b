/*
 * Fits a canvas to the window. scale() turns the screen size and the scaling settings into pixels
 * per unit, and place() derives the root object's size, scale and position from it. The screen
 * size is read again on each call, so a resized window needs no notification here.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace zd {

float Canvas::scale() const {
    if (scale_mode == CanvasScaleMode::constant_pixel_size)
        return scale_factor > 0 ? scale_factor : 1.0f;
    const Vec2 screen = ui::screen_size();
    if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
    const Vec2 ratio = screen / reference_resolution;
    if (screen_match_mode == ScreenMatchMode::expand) return std::min(ratio.x, ratio.y);
    if (screen_match_mode == ScreenMatchMode::shrink) return std::max(ratio.x, ratio.y);
    // Blending in log space keeps the result symmetric: a screen twice as wide and half as
    // high as the reference gives 1 at a match of 0.5.
    const float log_w = std::log2(screen.x / reference_resolution.x);
    const float log_h = std::log2(screen.y / reference_resolution.y);
    const float match = std::clamp(match_width_or_height, 0.0f, 1.0f);
    // With a screen twice the reference width and of equal height, log_w is 1 and log_h is 0, so a
    // match of 0.25 gives 2^0.75, about 1.68.
    return std::exp2(log_w + (log_h - log_w) * match);
}

bool Canvas::is_root() const {
    for (Object* o = object().parent(); o; o = o->parent())
        if (o->get_component<Canvas>()) return false;
    return true;
}

void Canvas::place() {
    RectTransform& rt = rect_transform_of(object());
    rt.anchor_min = rt.anchor_max = rt.pivot = Vec2(0.5f);
    rt.size_delta = size();
    const Vec2 screen = ui::screen_size();
    const float s = scale();
    Object& o = object();
    const Vec3 parent_scale = o.parent() ? o.parent()->lossy_scale() : Vec3(1.0f);
    // Dividing by the parent's scale cancels it: s = 2 under a parent scaled by 4 gives a local
    // scale of 0.5.
    const Vec3 wanted_scale(s / parent_scale.x, s / parent_scale.y, 1.0f / parent_scale.z);
    if (o.local_scale() != wanted_scale) o.set_local_scale(wanted_scale);
    const Vec3 wanted_position(screen * 0.5f, 0.0f);
    if (o.position() != wanted_position) o.set_position(wanted_position);
}

void Canvas::layout() {
    rect_transform_of(object());
    lay_out_tree(object());
}

}  // namespace zd
