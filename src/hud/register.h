#pragma once

namespace zd {
// Adds the race HUD's component types to the type registry.
void register_hud_types();
}  // namespace zd
