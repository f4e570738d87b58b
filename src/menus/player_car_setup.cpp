/*
 * Works out the speed, braking and nitrous of the player's car and writes them over the values of
 * its vehicle controller. Awake passes over AI cars, the selected car's number picks a row of base
 * values, and the upgrade levels are added on top.
 */
#include "menus/player_car_setup.h"

#include "common/game_data.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/car_status.h"

namespace zd {
namespace {
constexpr float kTopSpeedPerLevel = 5;       // "clipsize"
constexpr float kBrakeTorquePerLevel = 600;  // "damage"
constexpr float kNitrousPerLevel = 10;       // "nos"
}  // namespace

// The figures stand in CarTuning's field order: nitrous, top speed, brake torque.
std::optional<CarTuning> base_tuning(int car) {
    switch (car) {
        case 1:
            return CarTuning{50, 300, 4000};
        case 2:
            return CarTuning{50, 400, 6000};
        case 3:
            return CarTuning{60, 500, 8000};
        case 4:
            return CarTuning{70, 580, 1000};
        default:
            return std::nullopt;
    }
}

// Car 2 at level 3 of "clipsize" gets a top speed of 400 + 3 * 5 = 415.
CarTuning upgraded_tuning(const Engine& engine, int car, CarTuning model) {
    CarTuning t = base_tuning(car).value_or(model);
    t.top_speed += kTopSpeedPerLevel * static_cast<float>(upgrade_level(engine, car, "clipsize"));
    t.brake_torque += kBrakeTorquePerLevel * static_cast<float>(upgrade_level(engine, car, "damage"));
    t.nitrous_reserve += kNitrousPerLevel * static_cast<float>(upgrade_level(engine, car, "nos"));
    return t;
}

// Call it once per controller: its present values go in as the model, so for a car without base
// values a second call would add the upgrades again.
void apply_player_car_setup(VehicleController& controller) {
    const CarTuning t = upgraded_tuning(
        controller.engine(), game_data::Instance(controller.engine()).get_ist_weapon_no(),
        {controller.nitrous_reserve, controller.top_speed, controller.brake_torque});
    controller.nitrous_reserve = t.nitrous_reserve;
    controller.top_speed = t.top_speed;
    controller.brake_torque = t.brake_torque;
}

void PlayerCarSetup::awake() {
    auto* status = object().get_component<CarStatus>();
    auto* controller = object().get_component<VehicleController>();
    if (status && controller && !status->Is_AiCar) apply_player_car_setup(*controller);
}

}  // namespace zd
