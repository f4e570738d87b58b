/*
 * Finds the graphic under a pixel by walking the drawing order and keeping the last match.
 */
#include "platform/ui/hit_test.h"

#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"

namespace zd::ui {

Graphic* raycast(Engine& engine, Vec2 pixel) {
    const Vec2 world = pixel_to_world(pixel);
    Graphic* top = nullptr;
    for_each_graphic(engine, [&](Graphic& g, const WalkState& s) {
        if (!g.raycast_target || !s.blocks_raycasts) return;
        // The clip is in window pixels, so it is tested with `pixel`, not `world`.
        if (s.draw.scissor && !s.draw.scissor->contains(pixel)) return;
        if (g.contains(world)) top = &g;  // later in drawing order is on top
    });
    return top;
}

}  // namespace zd::ui
