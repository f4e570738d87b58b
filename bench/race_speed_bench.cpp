// How fast whole races go: the executable's own autopilot figure for one level, every level in
// a row in one game, and the load of the race scene.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <vector>

#include "app/autopilot.h"
#include "bench/figures.h"
#include "bench/game_process.h"
#include "bench/race_session.h"
#include "platform/core/scene_manager.h"
#include "race/game_manager.h"

namespace zd::bench {
namespace {

// Times real time: ahead of a comparable open-source racer's headless race loop (~330 x) on
// every level, and level 1 well ahead.
constexpr double kLevelOneSpeed = 600;
constexpr double kEveryLevelSpeed = 350;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The autopilot's event lines are not wanted here.
class NullBuffer : public std::streambuf {
    int overflow(int c) override { return c; }
};

// `zendrift --headless --autoplay 1 --bench`, as a player of the figure would type it.
void BM_AutopilotRaceExecutable(benchmark::State& state) {
    for (auto _ : state) {
        GameProcess game({"--autoplay", "1", "--bench"});
        double simulated = 0, wall = 0, speed = 0;
        for (std::string line = game.read_line(); !line.empty(); line = game.read_line())
            std::sscanf(line.c_str(), "bench: simulated %lf s in %lf s wall, %lf x", &simulated,
                        &wall, &speed);
        if (game.wait() > 1 || wall <= 0) fail("the autopilot printed no bench line");
        state.SetIterationTime(wall);
        state.counters["x_real_time"] = simulated / wall;
        report_at_least("autopilot race, level 1 (executable)", simulated / wall, "x real time",
                        kLevelOneSpeed);
    }
}
BENCHMARK(BM_AutopilotRaceExecutable)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_AllLevelsInARow(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game;
        NullBuffer discard;
        std::ostream quiet(&discard);
        double simulated = 0, wall = 0;
        int won = 0;
        const int levels = game.levels();
        for (int level = 1; level <= levels; ++level) {
            const AutopilotResult r = autoplay(game.game(), level, quiet);
            if (r.outcome == AutopilotResult::Outcome::error)
                fail("level " + std::to_string(level) + " did not run");
            won += r.outcome == AutopilotResult::Outcome::won;
            simulated += r.simulated_seconds;
            wall += r.wall_seconds;
        }
        state.SetIterationTime(wall);
        state.counters["levels_won"] = won;
        const std::string all = "all " + std::to_string(levels) + " levels in a row";
        report_at_most(all + ", wall time", wall, "s", 60);
        report_at_least(all + ", simulation speed", simulated / wall, "x real time",
                        kEveryLevelSpeed);
        report_only(all + ", game time simulated", simulated, "s");
    }
}
BENCHMARK(BM_AllLevelsInARow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The race scene from the call to its first frame (the level and cars built, start hooks run).
void BM_RaceSceneLoad(benchmark::State& state) {
    BenchGame game;
    std::vector<double> ms;
    int level = 0;
    for (auto _ : state) {
        game.engine().run_wide<GameManager>().level_no = level % game.levels() + 1;
        ++level;
        const auto start = Clock::now();
        if (!game.engine().scenes().load_now("2")) fail("the race scene is missing");
        game.frame();
        const double took = seconds_since(start);
        state.SetIterationTime(took);
        ms.push_back(took * 1e3);
    }
    report_at_most("race scene load, median", percentile(ms, 50), "ms", 100);
    report_at_most("race scene load, slowest", percentile(ms, 100), "ms", 100);
}
// As many loads as the game has levels, so that each is loaded once.
BENCHMARK(BM_RaceSceneLoad)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zd::bench

int main(int argc, char** argv) {
    return zd::bench::run_benchmarks(argc, argv);
}
