/*
 * Plays a level by stepping the game at a fixed frame time and reading the scene after each step.
 * autoplay() sets the level, loads the race scene, presses start through game_starter, then
 * alternates a game frame with a watch frame until the race ends, a quit signal comes or the time
 * limit passes. RaceWatch owns the Pilot and compares the scene with its own flags, so an event is
 * printed on a change and not on every frame. An early return keeps the default outcome, error.
 */
#include "app/autopilot.h"
#include "app/signals.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/autopilot_pilot.h"
#include "common/calls.h"
#include "common/prefs.h"
#include "platform/core/scene_manager.h"
#include "race/car_status.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "replay/race_recorder.h"

namespace zd {
namespace {

constexpr double kGiveUpSeconds = 900;  // of game time: a race that long has gone wrong

// Rounds down to whole seconds: 75.9 becomes 75, printed as "1:15".
std::string clock_text(double seconds) {
    int total = static_cast<int>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", total / 60, total % 60);
    return buf;
}

// Watches the race from outside, the way a spectator would, and reports what changes; the
// pilot drives.
class RaceWatch {
public:
    RaceWatch(Game& game, std::ostream& out) : engine_(game.engine()), out_(out), pilot_(game) {}

    void frame() {
        // The pilot goes first, so that racing() and checkpoints() below already tell of this
        // frame.
        pilot_.frame();
        auto* starter = find<game_starter>("gamestarter");
        if (!starter) return;
        if (pilot_.racing() && !racing_) {
            racing_ = true;
            // Event times and the race's length are both counted from this reading.
            go_clock_ = engine_.time().game_clock;
            say("go");
        }
        if (pilot_.checkpoints() > checkpoints_) {
            checkpoints_ = pilot_.checkpoints();
            say("checkpoint " + std::to_string(checkpoints_));
        }
        if (Object* car = starter->Player_Car.get()) {
            if (auto* status = car->get_component<CarStatus>()) {
                // airborne_ holds the flag as it was last frame, so one jump gives one "jump" line
                // and one "landed" line.
                if (status->_once && !airborne_) say("jump");
                if (!status->_once && airborne_) say("landed");
                airborne_ = status->_once;
            }
        }
        auto* manager = find<GameManager>("ingamegui");
        if (manager && manager->game_end_called && !ended_) {
            ended_ = true;
            // The result is taken on the frame the end is first seen; later changes to the manager
            // are not read.
            won_ = manager->is_game_status;
            finish_clock_ = engine_.time().game_clock;
            say(won_ ? "finish" : "race over");
        }
    }

    void say(const std::string& event) {
        // Before the go signal there is no start time to subtract, so the clock shows 0:00.
        out_ << clock_text(racing_ ? engine_.time().game_clock - go_clock_ : 0) << " " << event
             << "\n";
        // Flushed at each event, so that a reader on a pipe follows the race as it runs.
        out_.flush();
    }

    bool ended() const { return ended_; }
    bool won() const { return won_; }
    // Has a meaning only once ended() is true, as finish_clock_ is 0 until then.
    double race_seconds() const { return finish_clock_ - go_clock_; }

private:
    template <class T>
    T* find(const char* tag) {
        // Looked up on each call, so no pointer is kept to an object that may be gone by the next
        // frame.
        Object* o = engine_.find_with_tag(tag);
        return o ? o->get_component<T>() : nullptr;
    }
    Engine& engine_;
    std::ostream& out_;
    Pilot pilot_;
    bool racing_ = false, ended_ = false, won_ = false, airborne_ = false;
    double go_clock_ = 0, finish_clock_ = 0;
    int checkpoints_ = 0;
};

}  // namespace

AutopilotResult autoplay(Game& game, int level, std::ostream& out) {
    AutopilotResult result;
    Engine& engine = game.engine();
    const auto wall_start = std::chrono::steady_clock::now();
    const double clock_start = engine.time().realtime;
    // Set before the scene loads, because components read the level number in their start().
    engine.run_wide<GameManager>().level_no = level;
    if (!engine.scenes().load_now("2")) {
        out << "error: the race scene is missing\n";
        return result;
    }
    out << "level " << level << "\n";
    RaceWatch watch(game, out);
    // One frame runs before the checks below, which expect the starter to have built the player's
    // car.
    game.frame(Game::kFrameSeconds);

    // The player presses start on the start panel.
    Object* starter_object = engine.find_with_tag("gamestarter");
    auto* starter = starter_object ? starter_object->get_component<game_starter>() : nullptr;
    // The first slot of the list is not counted as a level: a list of 11 gives levels 1 to 10.
    const int levels = starter ? static_cast<int>(starter->levels.size()) - 1 : 0;
    if (starter && (level < 1 || level > levels)) {
        out << "error: there is no level " << level << " (the levels are 1 to " << levels << ")\n";
        return result;
    }
    if (!starter || !starter->Player_Car.get()) {
        out << "error: level " << level << " did not build a player car\n";
        return result;
    }
    starter->start_the_game();
    watch.say("start pressed");

    // The limit is measured on the engine's clock and not the wall clock, so a slow machine does
    // not cut a race short.
    while (!watch.ended() && !quit_signalled() &&
           engine.time().realtime - clock_start < kGiveUpSeconds) {
        game.frame(Game::kFrameSeconds);
        watch.frame();
    }
    // Let the result reach the race screen.
    for (int i = 0; i < 120; ++i) game.frame(Game::kFrameSeconds);

    // Counts from before the scene load and includes the 120 frames after the end, so it is longer
    // than race_seconds.
    result.simulated_seconds = engine.time().realtime - clock_start;
    result.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    if (!watch.ended()) {
        out << "error: the race did not end\n";
        return result;
    }
    result.race_seconds = watch.race_seconds();
    result.outcome = watch.won() ? AutopilotResult::Outcome::won : AutopilotResult::Outcome::lost;
    // A recorder that is absent or holds no won run leaves out only this line; the result is still
    // printed.
    if (auto* recorder = engine.find_object_of_type<RaceRecorder>(); recorder && recorder->run().won()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "finish time: %.2f\n", recorder->run().finish_seconds());
        out << buf;  // the level tools work out the medal times from it
    }
    out << "coins: " << prefs::get_int(engine, saved::total_coins)
        << ", levels unlocked: " << prefs::get_int(engine, saved::levels_unlocked) << "\n";
    out << (watch.won() ? "result: won in " + clock_text(result.race_seconds) : "result: lost")
        << "\n";
    return result;
}

int exit_status(const AutopilotResult& r) {
    switch (r.outcome) {
        case AutopilotResult::Outcome::won: return 0;
        case AutopilotResult::Outcome::lost: return 1;
        case AutopilotResult::Outcome::error: return 2;
    }
    // For a value outside the enumerators, which counts as an error.
    return 2;
}

}  // namespace zd
