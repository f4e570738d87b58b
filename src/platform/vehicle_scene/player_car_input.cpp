/*
 * Copies the input service's axes and buttons into the car's input fields each physics step,
 * giving way to an active AiDriver on the same object.
 */
#include "platform/vehicle_scene/player_car_input.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {

void PlayerCarInput::describe(Describe<PlayerCarInput>& d) {
    d.ZD_FIELD(sensitivity);
}

void PlayerCarInput::fixed_update() {
    auto* car = object().get_component<VehicleController>();
    const Input* input = engine().service<Input>();
    if (!car || !input) return;
    // The autopilot drives through the AI driver; the keys then stay out of its way.
    if (auto* ai = object().get_component<AiDriver>(); ai && ai->active_and_enabled()) return;
    float gas = input->gas_axis();
    // Equals the axis itself: 0.6 gives 0.6 - 0, and -0.6 gives 0 - 0.6, so reversing goes through
    // gas.
    car->gas = std::max(gas, 0.0f) - std::max(-gas, 0.0f);
    car->brake = 0;
    // The 0.1 floor keeps steering alive at sensitivity 0; at 2, half an axis already gives full
    // lock.
    car->steer = std::clamp(input->steer_axis() * std::max(sensitivity, 0.1f) * 1.0f, -1.0f, 1.0f);
    car->handbrake_input = input->handbrake() ? 1.0f : 0.0f;
    car->boost = input->boost();
}

}  // namespace zd
