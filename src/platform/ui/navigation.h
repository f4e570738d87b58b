#pragma once
// Keyboard and gamepad navigation between the widgets on screen. A widget is reachable when it
// is active, enabled and interactable and nothing that catches the pointer is drawn over its
// centre (a modal's backdrop hides everything behind it); a widget inside a scroll list counts
// where its list shows, so that navigation can scroll the list to it. An arrow moves the
// selection to the nearest reachable widget in that direction, preferring those in line.

#include <vector>

#include "platform/core/math.h"

namespace zd {
class Engine;
class Selectable;
}  // namespace zd

namespace zd::ui {

// Reachable widgets in drawing order (the last one is on top).
std::vector<Selectable*> reachable_selectables(Engine& engine);
bool is_reachable(Engine& engine, Selectable& widget);
// The next widget from `from` in a world direction (y up), or null when none lies that way.
Selectable* navigate(Engine& engine, Selectable& from, Vec2 direction);
// Where the focus goes when nothing reachable is selected: the topmost widget marked
// firstFocus, else the top-most, then left-most widget.
Selectable* first_selectable(Engine& engine);
// Moves the scroll list holding the widget, if any, until the widget shows whole.
void scroll_into_view(Engine& engine, Selectable& widget);
// The widget Escape or the gamepad's B presses: the topmost reachable one marked backKey.
Selectable* back_selectable(Engine& engine);

}  // namespace zd::ui
