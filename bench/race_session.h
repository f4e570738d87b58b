#pragma once
// The benchmarks' view of the game: a headless Game put together exactly as the executable
// does it, and one race in it driven the way the autopilot drives (start pressed, the player's
// car on the AI driver once the race has begun).

#include <memory>
#include <string>

#include "app/game.h"
#include "bench/temp_folder.h"

namespace zd::bench {

// A headless game on a fresh saved-state folder of its own; the folder goes with it.
class BenchGame {
public:
    explicit BenchGame(Options options = {});
    Game& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    void frame() { game_->frame(Game::kFrameSeconds); }
    // How many levels the race scene offers (it is loaded to ask, the first time).
    int levels();

private:
    TempFolder data_dir_;  // outlives the game
    std::unique_ptr<Game> game_;
    int levels_ = 0;
};

class RaceSession {
public:
    explicit RaceSession(BenchGame& game) : game_(game) {}

    // Loads the race scene for `level` and presses start; false when no player car was built.
    bool load(int level);
    // One frame, then what a player would do after it (hand the car to the AI driver).
    void frame();
    // Frames until the go signal; false when it never came.
    bool run_to_go();
    bool racing() const;
    bool ended() const;
    // Frames until the race ends (or the give-up time passes); true when it ended.
    bool run_to_end();

private:
    BenchGame& game_;
    double clock_start_ = 0;
};

}  // namespace zd::bench
