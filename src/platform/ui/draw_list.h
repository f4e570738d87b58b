#pragma once
// The frame's UI as plain data for the renderer: every visible image, raw image and text
// glyph of the active canvases, in drawing order (see canvas_walk.h).

#include <vector>

#include "platform/ui/draw_item.h"

namespace zd {
class Engine;
}

namespace zd::ui {

// Fills `out` (cleared first); reusing the vector avoids allocating each frame.
void build_draw_list(Engine& engine, std::vector<UiDrawItem>& out);
std::vector<UiDrawItem> build_draw_list(Engine& engine);

}  // namespace zd::ui
