/*
 * Turns a rectangle in a graphic's own space into one draw item in window pixels, carrying the
 * inherited alpha and clip.
 */
#include "platform/ui/draw_item.h"

#include "platform/ui/screen.h"

namespace zd::ui {

UiDrawItem& QuadWriter::add(const Rect2& local, Vec4 uv, Color color, UiTexture texture) {
    auto pixel = [&](float x, float y) {
        return world_to_pixel(Vec2(world_ * Vec4(x, y, 0.0f, 1.0f)));
    };
    UiDrawItem& item = out_.emplace_back();
    // Local y runs up, so max.y is the top edge.
    item.corners = {pixel(local.min.x, local.max.y), pixel(local.max.x, local.max.y),
                    pixel(local.max.x, local.min.y), pixel(local.min.x, local.min.y)};
    item.uv = uv;
    color.a *= state_.alpha;
    item.color = color;
    item.texture = texture;
    item.scissor = state_.scissor;
    return item;
}

}  // namespace zd::ui
