#pragma once
// Keyboard and gamepad navigation between the widgets on screen: an arrow moves the selection
// to the best placed widget in that direction, preferring near and well aligned ones.

#include <vector>

#include "platform/core/math.h"

namespace zd {
class Engine;
class Selectable;
}  // namespace zd

namespace zd::ui {

// Active, enabled and interactable widgets.
std::vector<Selectable*> reachable_selectables(Engine& engine);
// The next widget from `from` in a world direction (y up), or null when none lies that way.
Selectable* navigate(Engine& engine, Selectable& from, Vec2 direction);
// Where navigation starts when nothing is selected: the top-most widget, then the left-most.
Selectable* first_selectable(Engine& engine);

}  // namespace zd::ui
