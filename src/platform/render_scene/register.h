#pragma once

namespace zd {
// Adds the renderer's component types to the type registry and makes material fields load
// from assets/materials.
void register_render_types();
}  // namespace zd
