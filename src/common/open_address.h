#pragma once
// Opening a web or store address from a button, with word to the player when nothing opens:
// on the desktop a press that starts no browser would otherwise look like a dead button.

#include <string_view>

#include "platform/core/engine.h"

namespace zd {

// False when the address did not open; the player is told why.
bool open_address(Engine& engine, std::string_view url);

}  // namespace zd
