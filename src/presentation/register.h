#pragma once

namespace zd {
// Adds the camera effects and the small visual behaviours to the type registry.
void register_presentation_types();
}  // namespace zd
