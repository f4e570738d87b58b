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

void apply_player_car_setup(VehicleController& controller) {
    game_data& data = game_data::Instance(controller.engine());
    if (auto base = base_tuning(data.get_ist_weapon_no())) {
        controller.nitrous_reserve = base->nitrous_reserve;
        controller.top_speed = base->top_speed;
        controller.brake_torque = base->brake_torque;
    }
    controller.top_speed += kTopSpeedPerLevel * static_cast<float>(data.get_ist_clipsize());
    controller.brake_torque += kBrakeTorquePerLevel * static_cast<float>(data.get_ist_damage());
    controller.nitrous_reserve += kNitrousPerLevel * static_cast<float>(data.get_ist_Nos());
}

void PlayerCarSetup::awake() {
    auto* status = object().get_component<CarStatus>();
    auto* controller = object().get_component<VehicleController>();
    if (status && controller && !status->Is_AiCar) apply_player_car_setup(*controller);
}

}  // namespace zd
