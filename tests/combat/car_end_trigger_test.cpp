// The second kind of end trigger a player car can carry, on the shipped car with real physics:
// it ends the race at the finish or a losing volume, and only then stops the engine.

#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/car_status.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

class CarEndTrigger : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        ground();
        Object* hud = engine.create_object("RaceHUD");
        hud->set_tag("ingamegui");
        manager = hud->add_component<GameManager>();
        car = spawn("cars/player_1", {0, 0.6f, 0});
        trigger = car->add_component<Car_Level_Fail_Complete>();
        run_seconds(0.1);
        controller()->start_engine();
    }
    VehicleController* controller() { return car->get_component<VehicleController>(); }
    void touch(const char* tag) {
        Object* volume = engine.create_object(tag);
        volume->set_tag(tag);
        trigger->on_trigger_enter(Contact{volume});
    }

    GameManager* manager = nullptr;
    Object* car = nullptr;
    Car_Level_Fail_Complete* trigger = nullptr;
};

TEST_F(CarEndTrigger, CheckpointsAndSensorsLeaveTheCarRunning) {
    for (const char* tag : {"checkPoint", "XP", "ramp", "time1", "Untagged"}) {
        touch(tag);
        EXPECT_TRUE(controller()->engine_on()) << tag;
    }
    EXPECT_FALSE(manager->game_end_called);
}

TEST_F(CarEndTrigger, ALosingVolumeEndsTheRaceLostAndStopsTheEngine) {
    touch("checkPoint");
    touch("lose");
    EXPECT_TRUE(manager->game_end_called);
    EXPECT_FALSE(manager->is_game_status);
    EXPECT_FALSE(controller()->engine_on());
}

TEST_F(CarEndTrigger, TheFinishEndsTheRaceWon) {
    touch("win");
    EXPECT_TRUE(manager->game_end_called);
    EXPECT_TRUE(manager->is_game_status);
    EXPECT_FALSE(controller()->engine_on());
}

}  // namespace
}  // namespace zd::test
