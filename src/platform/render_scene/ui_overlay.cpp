/*
 * Translates UI draw items into renderer quads in list order. Each item becomes one complete quad
 * with its texture, colour and clip; it is then either appended as it is or used as the pattern
 * from which the radial fill cuts its pieces.
 */
#include "platform/render_scene/ui_overlay.h"

#include <cmath>

#include "platform/render_scene/gpu_cache.h"
#include "platform/render_scene/radial_fill.h"

namespace zd {
namespace {

gfx::TextureId texture_of(const UiTexture& t, GpuCache& cache) {
    // The first source that is set wins: glyphs, then a picture, then a named sprite. With none of
    // them the quad gets a default texture id.
    if (t.glyphs) return cache.glyphs(*t.glyphs);
    if (t.picture) return cache.picture(*t.picture);
    if (!t.asset.empty()) return cache.sprite(t.asset);
    return {};
}

gfx::PixelRect pixels_of(const ui::Rect2& r) {
    // Rounds outwards so that partly covered pixels stay visible: 10.2 to 20.1 becomes x = 10 with
    // width 11.
    const int x = static_cast<int>(std::floor(r.min.x)), y = static_cast<int>(std::floor(r.min.y));
    return {x, y, static_cast<int>(std::ceil(r.max.x)) - x,
            static_cast<int>(std::ceil(r.max.y)) - y};
}

}  // namespace

void append_ui_quads(std::span<const UiDrawItem> items, GpuCache& cache,
                     std::vector<gfx::UiQuad>& out) {
    for (const UiDrawItem& item : items) {
        gfx::UiQuad q;
        for (int i = 0; i < 4; ++i) q.corners[i] = item.corners[i];
        // The UI counts v down from the picture's top, the renderer up from its bottom.
        q.uv = {item.uv[0], 1.0f - item.uv[3], item.uv[2], 1.0f - item.uv[1]};
        q.color = {item.color.r, item.color.g, item.color.b, item.color.a};
        q.texture = texture_of(item.texture, cache);
        // Must be set before the fill is cut, because the pieces are copies of `q`.
        if (item.scissor) q.clip = pixels_of(*item.scissor);
        if (item.fill.active())
            append_radial_fill(q, item.fill, out);
        else
            out.push_back(q);
    }
}

}  // namespace zd
