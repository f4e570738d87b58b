#pragma once
// The signals the game answers itself. SIGTERM and SIGINT ask a headless or driven run to
// finish the frame under way and quit as a normal run does (the saved state closed cleanly,
// status 0); a window gets them from SDL as a close request. SIGXFSZ is ignored, so that a
// file size limit fails a write like a full disk does instead of killing the game.

namespace zd {

void install_signal_handlers();
// True once SIGTERM or SIGINT has arrived.
bool quit_signalled();

}  // namespace zd
