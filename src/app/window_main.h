#pragma once
// The windowed game: an SDL window with an OpenGL 3.3 context, the real frame loop, and the
// player's keyboard, gamepad and mouse. F11 switches borderless fullscreen, F12 saves a
// screenshot into the data directory.

namespace zd {

class Game;

// Opens the window, loads the first scene and runs until the window is closed or the game
// asks to quit. The process exit status: 0, or 2 when no window or scene could be had.
int run_window(Game& game);

}  // namespace zd
