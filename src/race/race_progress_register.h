#pragma once

namespace zd {
// Adds the component types of checkpoints, waypoints, the ramp sensor and the opponents'
// relay zones, path followers and targeting zone to the type registry.
void register_race_progress_types();
}  // namespace zd
