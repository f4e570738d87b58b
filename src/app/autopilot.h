#pragma once
// The autopilot: plays one level as a player would (start pressed, the car driven along the
// level's route by the AI driver) and prints the race's progress, one event a line.

#include <iosfwd>

#include "app/game.h"

namespace zd {

struct AutopilotResult {
    enum class Outcome { won, lost, error } outcome = Outcome::error;
    double race_seconds = 0;       // from the go signal to the finish
    double simulated_seconds = 0;  // game time of the whole run
    double wall_seconds = 0;
};

// Plays `level` in the game's race scene. Events go to `out`; a win also prints its exact
// "finish time: S.SS" (seconds); the last line is "result: won in M:SS" or "result: lost".
AutopilotResult autoplay(Game& game, int level, std::ostream& out);
// The exit status of a run: 0 won, 1 lost, 2 error.
int exit_status(const AutopilotResult& r);

}  // namespace zd
