#pragma once
// What a finished race adds to the player's records: the best time and medal of the level, and
// the ghost of a new best run. The race screen calls it with the result.

#include <optional>

#include "platform/core/engine.h"
#include "replay/best_times.h"

namespace zd::replay {

// The medal times of the level being raced (from its descriptor), or none.
MedalTimes level_medal_times(Engine& engine);

// For a won race: keeps its time and medal when they beat the saved ones (call it inside the
// result's saved-state transaction). Nothing for a race without a recorded win.
std::optional<FinishRecord> record_won_race(Engine& engine);
// Saves the race's run as its level's ghost (after the transaction that made it the best).
void save_race_as_ghost(Engine& engine);

}  // namespace zd::replay
