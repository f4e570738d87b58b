/*
 * Each function looks its objects up afresh, the recorder by type and the level's descriptor
 * through the object tagged "gamestarter", and keeps nothing between calls. A missing object, or a
 * run without a win, ends in an empty result or in no save, so callers need no check of their own.
 */
#include "replay/race_result.h"

#include "race/game_starter.h"
#include "replay/ghost_store.h"
#include "replay/race_recorder.h"

namespace zd::replay {
namespace {

game_starter* starter(Engine& engine) {
    Object* o = engine.find_with_tag("gamestarter");
    return o ? o->get_component<game_starter>() : nullptr;
}

}  // namespace

MedalTimes level_medal_times(Engine& engine) {
    game_starter* gs = starter(engine);
    const Vehicle_LevelScript* level = gs ? gs->Level_Script.get() : nullptr;
    if (!level) return {};
    return {level->gold_time, level->silver_time, level->bronze_time};
}

std::optional<FinishRecord> record_won_race(Engine& engine) {
    auto* recorder = engine.find_object_of_type<RaceRecorder>();
    if (!recorder || !recorder->run().won()) return std::nullopt;
    const RunRecording& run = recorder->run();
    return record_finish(engine, run.level, run.finish_seconds(), level_medal_times(engine));
}

void save_race_as_ghost(Engine& engine) {
    auto* recorder = engine.find_object_of_type<RaceRecorder>();
    if (recorder && recorder->run().won()) save_best_run(engine, recorder->run());
}

}  // namespace zd::replay
