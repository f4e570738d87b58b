#pragma once

namespace zd {
// Adds the recording, ghost and replay component types to the type registry.
void register_replay_types();
}  // namespace zd
