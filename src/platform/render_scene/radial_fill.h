#pragma once
// A radial fill drawn with plain quads: the part of a UI quad swept around its centre from one
// edge through a fraction of a full turn. The renderer's quads carry a texture rectangle, not
// texture coordinates per corner, so the swept part is cut into rectangles and right triangles
// whose sides run along the quad's own axes; each of those maps the texture exactly. The
// sweep is measured in the quad's own proportions (a quarter always reaches a corner).

#include <vector>

#include "platform/render/ui_quad.h"
#include "platform/ui/draw_item.h"

namespace zd {

// Appends the pieces of `whole` that `fill` leaves visible (nothing for an amount of 0 or
// less, the whole quad from 1 on). Each piece keeps the quad's colour, texture and clip.
void append_radial_fill(const gfx::UiQuad& whole, const RadialFill& fill,
                        std::vector<gfx::UiQuad>& out);

}  // namespace zd
