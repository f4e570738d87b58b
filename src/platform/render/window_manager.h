#pragma once
// Whether a window manager looks after the window: only one honours a fullscreen request.
// Without one (a bare X server, a kiosk) the window keeps its size while SDL reports the
// desktop's, so the game goes fullscreen by sizing a borderless window itself.

#include <SDL.h>

namespace zd::gfx {

// True off X11, and on an X display whose root names a running window manager.
bool window_manager_present(SDL_Window* window);

}  // namespace zd::gfx
