// Whole-process figures of the real executable: from process start to the first frame of the
// main menu (the boot's timed bar skipped), and the peak memory of a headless run through the
// boot scene, the main menu and three races, driven over the automation driver.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/figures.h"
#include "bench/game_process.h"

namespace zd::bench {
namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Up to the answer of the first "load": the process has started, read its settings, saved
// state and content, loaded the menu and run its first frame.
void BM_StartToMainMenu(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        GameProcess game({"--drive", "--skip-boot"});
        game.request({{"cmd", "load"}, {"scene", "main_menu"}});
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1e3);
        game.request({{"cmd", "quit"}});
        game.wait();
    }
    report_at_most("process start to first main-menu frame, median", percentile(ms, 50), "ms", 120);
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A race over the driver, the way the autopilot plays one: start pressed, the player's car on
// its AI driver once the race has begun, frames until the race has ended and settled.
class DrivenRace {
public:
    DrivenRace(GameProcess& game, int level) : game_(game) {
        game_.request({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", level}});
        game_.request({{"cmd", "load"}, {"scene", "2"}});
        starter_ = path_of_tag("gamestarter");
        hud_ = path_of_tag("ingamegui");
        game_.request({{"cmd", "call"},
                       {"path", starter_},
                       {"component", "game_starter"},
                       {"method", "start_the_game"}});
    }

    void run() {
        while (!value("game_starter.is_Race_Begin") && steps_++ < kMaxSteps) step(30);
        const json car = game_.request({{"cmd", "get"},
                                        {"path", starter_},
                                        {"component", "game_starter"},
                                        {"field", "Player_Car"}});
        game_.request({{"cmd", "vehicle"}, {"path", car["value"]}, {"ai", {{"enabled", true}}}});
        while (!ended() && steps_++ < kMaxSteps) step(60);
        step(120);  // the result reaches the race screen
    }

private:
    static constexpr int kMaxSteps = 1000;  // of a second each: a race that long has gone wrong

    std::string path_of_tag(const char* tag) {
        const json found = game_.request({{"cmd", "find"}, {"tag", tag}});
        if (found["objects"].empty()) fail(std::string("no object tagged ") + tag);
        return found["objects"][0]["path"];
    }
    bool value(const char* name) {
        return game_.request({{"cmd", "static_get"}, {"name", name}})["value"] == true;
    }
    bool ended() {
        return game_.request({{"cmd", "get"},
                              {"path", hud_},
                              {"component", "GameManager"},
                              {"field", "game_end_called"}})["value"] == true;
    }
    void step(int frames) { game_.request({{"cmd", "step"}, {"frames", frames}}); }

    GameProcess& game_;
    std::string starter_, hud_;
    int steps_ = 0;
};

void BM_PeakMemoryBootMenuThreeRaces(benchmark::State& state) {
    for (auto _ : state) {
        GameProcess game({"--drive"});
        const json hello = game.request({{"cmd", "hello"}});
        game.request({{"cmd", "load"}, {"scene", hello["first_scene"]}});
        game.request({{"cmd", "step"}, {"seconds", 10}});  // the boot's timed bar and its load
        game.request({{"cmd", "load"}, {"scene", "main_menu"}});
        game.request({{"cmd", "step"}, {"seconds", 2}});
        for (int level = 1; level <= 3; ++level) DrivenRace(game, level).run();
        const double mb = static_cast<double>(game.peak_rss_kb()) / 1024.0;
        game.request({{"cmd", "quit"}});
        game.wait();
        state.counters["peak_MB"] = mb;
        report_at_most("peak memory, boot + menu + three races (VmHWM)", mb, "MB", 40);
    }
}
BENCHMARK(BM_PeakMemoryBootMenuThreeRaces)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zd::bench

int main(int argc, char** argv) {
    return zd::bench::run_benchmarks(argc, argv);
}
