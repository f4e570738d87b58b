#pragma once
// The UI's draw list in the renderer's terms: quads with textures resolved through a
// renderer's cache (pictures, sprites by name, glyph atlases), flipped to the renderer's
// texture coordinates, clipped by masks, and radial fills cut into pieces.

#include <span>
#include <vector>

#include "platform/render/ui_quad.h"
#include "platform/ui/draw_item.h"

namespace zd {

class GpuCache;

// Appends to `out`.
void append_ui_quads(std::span<const UiDrawItem> items, GpuCache& cache,
                     std::vector<gfx::UiQuad>& out);

}  // namespace zd
