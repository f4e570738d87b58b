/*
 * Runs one level as a race between two AI-driven cars and records how each of them ends. The
 * constructor builds the level, its finish and its checkpoint markers, then puts both cars on the
 * start positions named by the level's descriptor. After that a caller repeats frame(), which
 * advances the world by one fixed step and lets each Driver read its own trigger log, until it
 * returns false: both cars have a result, or the time limit is reached.
 */
#include "level_race.h"

#include <cstdio>

#include "common/game_data.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"
#include "race/level_start.h"

namespace zd::test {

namespace {

constexpr double kTimeLimit = 240;  // game seconds; about twice the longest race

}  // namespace

void Driver::watch(double clock) {
    // The first result stands: time and checkpoints are frozen with it.
    if (!result.empty()) return;
    // Should both have been touched by the same frame, lose is looked at last and wins.
    for (const char* end : {"win", "lose"})
        if (log->count(end) > 0) result = end;
    if (result.empty()) return;
    time = clock;
    checkpoints = log->count("checkPoint");
    car->get_component<AiDriver>()->set_enabled(false);
    car->get_component<VehicleController>()->handbrake = 1;
}

std::string Driver::where() const {
    const Vec3 p = car->position();
    char text[160];
    std::snprintf(text, sizeof text, "after %.1f s, near route point %d, at (%.0f, %.0f, %.0f)",
                  time, car->get_component<AiDriver>()->route_point(), p.x, p.y, p.z);
    return text;
}

Race::Race(int level, int player_car) {
    Engine& e = world.engine;
    world.engine.run_wide<GameManager>().level_no =
        level;  // the run-wide level some race items look at
    e.instantiate(TemplateRef{level_template(level)});
    descriptor = e.find_with_tag("Car_Level")->get_component<Vehicle_LevelScript>();
    // As the race scene does: the finish object at the win position, a marker on every
    // checkpoint.
    auto* env = e.create_object("Environment")->add_component<Vehicle_ENV_Script>();
    env->End_Point = TemplateRef{"race/finish"};
    for (Object* cp : e.find_all_with_tag("checkPoint"))
        e.instantiate(TemplateRef{"race/checkpoint_marker"}, cp->position(), cp->rotation(), cp);
    // The selected car, with no upgrade bought: its set-up hook gives it level 1 of each.
    game_data::Instance(world.engine).set_ist_weapon_no(player_car);
    player = drive("cars/player_" + std::to_string(player_car), descriptor->player_start_pos);
    opponent = drive("cars/opponent_" + std::to_string(descriptor->ai_CarNum),
                     descriptor->ai_Car_spawnPos);
}

bool Race::frame() {
    Engine& e = world.engine;
    if (e.time().game_clock >= kTimeLimit || (!player.result.empty() && !opponent.result.empty()))
        return false;
    // With the player done, normal speed is restored before each frame, so the opponent finishes
    // its race at full pace.
    if (!player.result.empty()) e.time().time_scale = 1;
    e.frame(kFrame);
    for (Driver* d : {&player, &opponent}) d->watch(e.time().game_clock);
    return true;
}

int Race::checkpoints() {
    return static_cast<int>(world.engine.find_all_with_tag("checkPoint").size());
}

Driver Race::drive(const std::string& car, const Ref<Object>& start) {
    Object* at = start.get();
    Driver d;
    d.car = world.engine.instantiate(TemplateRef{car}, at->position(), at->rotation());
    // The counter is added to the new car itself, so each driver's log holds only its own touches.
    d.log = d.car->add_component<TriggerCounter>();
    d.car->get_component<AiDriver>()->set_enabled(true);
    return d;
}

}  // namespace zd::test
