// Every level can be won: the player's car, driven by the AI driver along the level's route
// with real physics, reaches the finish volume without touching a losing volume, and so does
// the level's opponent.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/game_data.h"
#include "level_world.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"
#include "race/level_start.h"
#include "race/vehicle_level_script.h"

namespace zd::test {
namespace {

constexpr double kTimeLimit = 240;  // game seconds; about twice the longest race

struct Driver {
    Object* car = nullptr;
    TriggerCounter* log = nullptr;
    std::string result;  // "win" or "lose", whichever came first
    double time = 0;
    int checkpoints = 0;  // passed before the result

    // Once through (or out), the car is parked: what it meets afterwards does not count.
    void watch(double clock) {
        if (!result.empty()) return;
        for (const char* end : {"win", "lose"})
            if (log->count(end) > 0) result = end;
        if (result.empty()) return;
        time = clock;
        checkpoints = log->count("checkPoint");
        car->get_component<AiDriver>()->set_enabled(false);
        car->get_component<VehicleController>()->handbrake = 1;
    }
};

class Race {
public:
    Race(int level, int player_car) {
        Engine& e = world.engine;
        GameManager::level_no = level;  // the run-wide level some race items look at
        e.instantiate(TemplateRef{level_template(level)});
        descriptor = e.find_with_tag("Car_Level")->get_component<Vehicle_LevelScript>();
        // As the race scene does: the finish object at the win position, a marker on every
        // checkpoint.
        auto* env = e.create_object("Environment")->add_component<Vehicle_ENV_Script>();
        env->End_Point = TemplateRef{"race/finish"};
        for (Object* cp : e.find_all_with_tag("checkPoint"))
            e.instantiate(TemplateRef{"race/checkpoint_marker"}, cp->position(), cp->rotation(),
                          cp);
        // The selected car, with no upgrade bought: its set-up hook gives it level 1 of each.
        game_data::Instance().set_ist_weapon_no(player_car);
        player = drive("cars/player_" + std::to_string(player_car), descriptor->player_start_pos);
        opponent = drive("cars/opponent_" + std::to_string(descriptor->ai_CarNum),
                         descriptor->ai_Car_spawnPos);
    }

    // Frames until both cars are through (or out); the player's win slows the game for the
    // result, which this race does not wait for.
    void run() {
        Engine& e = world.engine;
        while (e.time().game_clock < kTimeLimit &&
               (player.result.empty() || opponent.result.empty())) {
            if (!player.result.empty()) e.time().time_scale = 1;
            e.frame(kFrame);
            for (Driver* d : {&player, &opponent}) d->watch(e.time().game_clock);
        }
    }

    int checkpoints() {
        return static_cast<int>(world.engine.find_all_with_tag("checkPoint").size());
    }

    LevelWorld world;
    Vehicle_LevelScript* descriptor = nullptr;
    Driver player, opponent;

private:
    Driver drive(const std::string& car, const Ref<Object>& start) {
        Object* at = start.get();
        Driver d;
        d.car = world.engine.instantiate(TemplateRef{car}, at->position(), at->rotation());
        d.log = d.car->add_component<TriggerCounter>();
        d.car->get_component<AiDriver>()->set_enabled(true);
        return d;
    }
};

std::string where(const Driver& d) {
    const Vec3 p = d.car->position();
    char text[160];
    std::snprintf(text, sizeof text, "after %.1f s, near route point %d, at (%.0f, %.0f, %.0f)",
                  d.time, d.car->get_component<AiDriver>()->route_point(), p.x, p.y, p.z);
    return text;
}

void expect_won(int level, int player_car) {
    Race race(level, player_car);
    race.run();
    const Driver& p = race.player;
    const Driver& o = race.opponent;
    EXPECT_EQ(p.result, "win") << "the player's car " << where(p);
    EXPECT_EQ(p.checkpoints, race.checkpoints()) << "the player's car missed a checkpoint";
    EXPECT_EQ(o.result, "win") << "the opponent " << where(o);
    std::printf("level %2d, car %d: player %.1f s, opponent %.1f s\n", level, player_car, p.time,
                o.time);
}

// A few levels of every environment and of every stage of difficulty (relay opponents in 14,
// 19 and 24, a show car in 10), each with one of the four cars.
struct Drive {
    int level, car;
};
class LevelDrive : public ::testing::TestWithParam<Drive> {};

TEST_P(LevelDrive, PlayerAndOpponentReachTheFinish) {
    SCOPED_TRACE(level_template(GetParam().level));
    expect_won(GetParam().level, GetParam().car);
}

INSTANTIATE_TEST_SUITE_P(Spread, LevelDrive,
                         ::testing::Values(Drive{1, 1}, Drive{6, 2}, Drive{10, 3}, Drive{14, 4},
                                           Drive{19, 1}, Drive{24, 2}, Drive{27, 3}, Drive{30, 4}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Car" +
                                    std::to_string(info.param.car);
                         });

// Every level with one car, as the "slow" test entries run it (ZD_LEVEL_CAR=1 to 4).
TEST(AllLevels, PlayerAndOpponentReachTheFinish) {
    const char* car = std::getenv("ZD_LEVEL_CAR");
    if (!car) GTEST_SKIP() << "run by the slow test entries";
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level_template(level));
        expect_won(level, std::atoi(car));
    }
}

}  // namespace
}  // namespace zd::test
