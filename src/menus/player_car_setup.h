#pragma once
// The player car's set-up hook, on each car template: when the car is created, its vehicle
// controller starts from the base values of the selected car and adds that car's upgrade
// levels, before the controller sets itself up. Opponent cars keep their own values.

#include <optional>

#include "platform/core/engine.h"

namespace zd {

class VehicleController;

struct CarTuning {
    float nitrous_reserve;
    float top_speed;
    float brake_torque;
};

// Base values of cars 1 to 4; any other car keeps the values of its model.
std::optional<CarTuning> base_tuning(int car);
// What car `car` drives with in a race: its base values (`model` for a car without any) plus
// its own upgrade levels.
CarTuning upgraded_tuning(const Engine& engine, int car, CarTuning model);
// The base (or model) values with the upgrade levels of the selected car added.
void apply_player_car_setup(VehicleController& controller);

class PlayerCarSetup : public Behaviour {
    ZD_COMPONENT(PlayerCarSetup, Behaviour)
public:
    static void describe(Describe<PlayerCarSetup>&) {}
    void awake() override;
};

}  // namespace zd
