#pragma once
// The keyboard focus as the player sees it: the focused widget pulses a little and wears a
// two-tone frame, dark outside and bright inside, that reads on any background.

#include <cstddef>
#include <vector>

#include "platform/ui/draw_item.h"

namespace zd::ui {

// The draw items [first, end) belong to the focused widget, whose rectangle in window pixels
// is `widget`; `seconds` is real time, for the pulse.
void draw_focus(std::vector<UiDrawItem>& items, std::size_t first, std::size_t end, Rect2 widget,
                double seconds);

}  // namespace zd::ui
