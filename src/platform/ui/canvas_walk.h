#pragma once
// The one walk over the UI that drawing and pointer hit tests share, so what the player sees
// on top is exactly what catches the pointer: active root canvases in ascending sorting order
// (equal orders in creation order), each tree depth first, later siblings over earlier ones.

#include <functional>
#include <vector>

#include "platform/ui/draw_item.h"

namespace zd {
class Engine;
class Canvas;
class Graphic;
}  // namespace zd

namespace zd::ui {

struct WalkState {
    DrawState draw;               // group alpha and the masks' clip (window pixels)
    bool blocks_raycasts = true;  // no canvas group above lets the pointer through
    bool visible = true;          // false for a mask's own graphic that is not shown
};

// Root canvases in drawing order, laid out for the current screen.
std::vector<Canvas*> root_canvases(Engine& engine);

// Every enabled graphic in drawing order.
void for_each_graphic(Engine& engine, const std::function<void(Graphic&, const WalkState&)>& visit);

}  // namespace zd::ui
