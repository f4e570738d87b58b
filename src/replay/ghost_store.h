#pragma once
// The best run of each level, kept beside the saved state: <data dir>/ghosts/level_L.ghost.
// A store that lives in memory (tests, tools) keeps its ghosts in memory too, for its run.

#include <optional>

#include "replay/run_recording.h"

namespace zd {
class Engine;
}

namespace zd::replay {

// The saved best run of `level`; a missing file is no ghost, and a damaged one or one of
// another level or format is ignored with one log line.
std::optional<RunRecording> load_best_run(const Engine& engine, int level);
// Replaces the level's ghost; written to a new file first and then renamed, so a crash never
// leaves half a ghost. Logs and returns false when it cannot be written.
bool save_best_run(const Engine& engine, const RunRecording& run);

// The player's choice: ghosts are shown unless "ghost_off" is 1.
bool ghosts_enabled(const Engine& engine);

}  // namespace zd::replay
