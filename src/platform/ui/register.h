#pragma once

namespace zd {
// Adds the UI toolkit's component types to the type registry.
void register_ui_types();
}  // namespace zd
