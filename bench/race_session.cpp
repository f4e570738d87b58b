/*
 * Drives one race at a time in a headless game and judges its progress from tagged objects and
 * run-wide state. A session goes through load, run_to_go and run_to_end in that order; load starts
 * the game-time clock that both waits measure against.
 */
#include "bench/race_session.h"

#include "bench/figures.h"
#include "platform/core/scene_manager.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "race/game_manager.h"
#include "race/game_starter.h"

namespace zd::bench {
namespace {

// Counted from load, so run_to_go and run_to_end share it: a race that begins at 100 s has 800 s
// left to end.
constexpr double kGiveUpSeconds = 900;  // of game time, as the autopilot

template <class T>
T* tagged(Engine& engine, const char* tag) {
    Object* o = engine.find_with_tag(tag);
    return o ? o->get_component<T>() : nullptr;
}

}  // namespace

BenchGame::BenchGame(Options options) {
    options.headless = true;
    options.data_dir = data_dir_.path();
    game_ = std::make_unique<Game>(options);
    if (auto error = game_->start()) fail(*error);
}

// The first call sets level_no to 1 and replaces the current scene, so ask before loading a race;
// later calls return the stored count.
int BenchGame::levels() {
    if (levels_ > 0) return levels_;
    engine().run_wide<GameManager>().level_no = 1;
    if (!engine().scenes().load_now("2")) fail("the race scene is missing");
    frame();
    auto* starter = tagged<game_starter>(engine(), "gamestarter");
    // One entry is not counted, and numbering starts at 1: 51 entries give levels 1 to 50.
    levels_ = starter ? static_cast<int>(starter->levels.size()) - 1 : 0;
    if (levels_ < 1) fail("the race scene offers no level");
    return levels_;
}

bool RaceSession::load(int level) {
    Engine& engine = game_.engine();
    engine.run_wide<GameManager>().level_no = level;
    clock_start_ = engine.time().realtime;
    if (!engine.scenes().load_now("2")) return false;
    game_.frame();
    auto* starter = tagged<game_starter>(engine, "gamestarter");
    if (!starter || !starter->Player_Car.get()) return false;
    starter->start_the_game();
    return true;
}

void RaceSession::frame() {
    game_.frame();
    if (!racing()) return;
    if (auto* starter = tagged<game_starter>(game_.engine(), "gamestarter"))
        if (Object* car = starter->Player_Car.get())
            if (auto* ai = car->get_component<AiDriver>(); ai && !ai->enabled())
                ai->set_enabled(true);
}

bool RaceSession::racing() const {
    return game_.engine().run_wide<game_starter>().is_Race_Begin && !ended();
}

// A missing manager reads as not ended, so a wait runs on to the time limit.
bool RaceSession::ended() const {
    auto* manager = tagged<GameManager>(game_.engine(), "ingamegui");
    return manager && manager->game_end_called;
}

bool RaceSession::run_to_go() {
    while (!racing() && game_.engine().time().realtime - clock_start_ < kGiveUpSeconds) frame();
    return racing();
}

bool RaceSession::run_to_end() {
    while (!ended() && game_.engine().time().realtime - clock_start_ < kGiveUpSeconds) frame();
    return ended();
}

}  // namespace zd::bench
