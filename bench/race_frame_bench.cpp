// The race frame: game logic and physics of one headless frame of a race, with
// the player's car, the opponent and the whole race HUD running; and the heap allocations such
// a frame makes once the race has begun (frames that spawn objects counted apart).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/allocation_counter.h"
#include "bench/figures.h"
#include "bench/race_session.h"

namespace zd::bench {
namespace {

// A headless race frame in under 30 µs is what simulating races at several hundred times real
// time takes; a frame that spawns shots or pieces takes its copies from pools.
constexpr double kMedianUs = 30;
constexpr double kP99Us = 150;
constexpr double kSpawningAllocations = 5;

// Races level after level; each benchmark iteration is one frame of a race under way.
class RaceLoop {
public:
    explicit RaceLoop(BenchGame& game) : game_(game) { next_race(); }

    struct Frame {
        double us = 0;                  // wall time
        std::uint64_t allocations = 0;  // heap allocations made in it
        bool spawned = false;           // it made objects (shots, effects, broken pieces)
    };
    Frame frame() {
        const std::uint64_t objects = game_.engine().objects_made();
        const auto before = static_cast<std::uint64_t>(zd::test::allocation_count());
        const auto t0 = std::chrono::steady_clock::now();
        race_->frame();
        const auto t1 = std::chrono::steady_clock::now();
        return {std::chrono::duration<double, std::micro>(t1 - t0).count(),
                static_cast<std::uint64_t>(zd::test::allocation_count()) - before, game_.engine().objects_made() != objects};
    }
    bool racing() const { return race_->racing(); }
    void next_race() {
        level_ = level_ % game_.levels() + 1;
        race_ = std::make_unique<RaceSession>(game_);
        if (!race_->load(level_)) fail("level " + std::to_string(level_) + " did not load");
        if (!race_->run_to_go()) fail("level " + std::to_string(level_) + " never started");
    }

private:
    BenchGame& game_;
    std::unique_ptr<RaceSession> race_;
    int level_ = 0;
};

// Heap allocations of the frames of one kind.
struct AllocationTally {
    std::uint64_t frames = 0, allocating = 0, total = 0, most = 0;
    void add(std::uint64_t made) {
        ++frames;
        total += made;
        most = std::max(most, made);
        if (made) ++allocating;
    }
    double mean() const { return frames ? static_cast<double>(total) / frames : 0; }
    double share() const { return frames ? 100.0 * allocating / frames : 0; }
};

void BM_RaceFrame(benchmark::State& state) {
    BenchGame game;
    RaceLoop loop(game);
    std::vector<double> times;
    // Frames that make objects copy templates, as the game's design asks for each shot, effect
    // and broken piece: those allocations are the design's own and are reported apart.
    AllocationTally steady, spawning;
    for (auto _ : state) {
        const RaceLoop::Frame f = loop.frame();
        state.SetIterationTime(f.us * 1e-6);
        times.push_back(f.us);
        (f.spawned ? spawning : steady).add(f.allocations);
        if (!loop.racing()) {
            state.PauseTiming();
            loop.next_race();
            state.ResumeTiming();
        }
    }
    const double frames = static_cast<double>(times.size());
    state.counters["median_us"] = percentile(times, 50);
    state.counters["p99_us"] = percentile(times, 99);
    state.counters["allocs_per_frame"] = (steady.total + spawning.total) / frames;
    report_at_most("race frame, median", percentile(times, 50), "us", kMedianUs);
    report_at_most("race frame, 99th percentile", percentile(times, 99), "us", kP99Us);
    report_at_most("race frame, heap allocations per frame (mean)", steady.mean(), "allocs", 0);
    report_at_most("race frame, heap allocations in one frame (most)",
                   static_cast<double>(steady.most), "allocs", 0);
    report_at_most("race frame, frames that allocate", steady.share(), "%", 0);
    report_only("race frame, frames that spawn objects", 100.0 * spawning.frames / frames, "%");
    report_at_most("race frame, heap allocations per spawning frame (mean)", spawning.mean(),
                   "allocs", kSpawningAllocations);
}
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
}  // namespace zd::bench

int main(int argc, char** argv) {
    return zd::bench::run_benchmarks(argc, argv);
}
