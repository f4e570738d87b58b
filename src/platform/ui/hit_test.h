#pragma once
// Which graphic the pointer is on: the topmost raycast target under a window pixel, inside
// every mask above it, with no canvas group letting the pointer through.

#include "platform/core/math.h"

namespace zd {
class Engine;
class Graphic;
}  // namespace zd

namespace zd::ui {

Graphic* raycast(Engine& engine, Vec2 pixel);

}  // namespace zd::ui
