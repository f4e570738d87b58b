#pragma once
// Where the menu keys go. The arrows, Enter and Escape (and the gamepad's D-pad, A and B)
// steer the UI everywhere except while they drive the player's car: in a race whose on-screen
// controls show with no panel open over them. There Escape is left to the pause key. While the
// ad network's video is on screen the keys are its own: Escape skips it once it may.

#include "platform/ui/event_system.h"

namespace zd {

class Engine;

bool keys_drive_car(Engine& engine);
// Hands a menu key to the UI; true when it is the UI's, so it does nothing else.
bool menu_key(Engine& engine, UiKey key);
// Once a frame: the focus hides while the keys drive the car, and comes back (into the panel
// that opened) when they no longer do.
void hold_focus_while_driving(Engine& engine);

}  // namespace zd
