#pragma once
// The screen the UI lays itself out on. The window (or the automation driver) sets its size;
// canvases read it every frame, so a resize takes effect on the next layout.

#include "platform/core/math.h"

namespace zd::ui {

inline constexpr int kDefaultScreenWidth = 1280;
inline constexpr int kDefaultScreenHeight = 720;

// Sizes below one pixel are raised to one.
void set_screen(int width, int height);
Vec2 screen_size();

// Window pixels (y down from the top-left) to world (y up from the bottom-left), and back.
Vec2 pixel_to_world(Vec2 pixel);
Vec2 world_to_pixel(Vec2 world);

}  // namespace zd::ui
