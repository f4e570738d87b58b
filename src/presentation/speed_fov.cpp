/*
 * Moves the camera's field of view a little each frame toward a target set by the player's car.
 * The base is settled once in start, while late_update looks the car up afresh each time, so with
 * no car the view eases back to the base.
 */
#include "presentation/speed_fov.h"

#include <algorithm>
#include <cmath>

#include "platform/render_scene/camera.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_starter.h"

namespace zd {

float SpeedFov::target_fov(float speed_kmh, bool nitro) const {
    // With the defaults, 130 km/h gives a share of 0.5 and adds 7 degrees, or 15 with nitro. The
    // floor of 1 keeps a zero full_speed from dividing by zero.
    const float share = std::clamp(speed_kmh / std::max(full_speed, 1.0f), 0.0f, 1.0f);
    return base_fov + speed_widening * share + (nitro ? nitro_widening : 0.0f);
}

void SpeedFov::start() {
    if (base_fov <= 0)
        if (auto* camera = object().get_component<Camera>()) base_fov = camera->field_of_view;
}

void SpeedFov::late_update() {
    auto* camera = object().get_component<Camera>();
    Object* starter = engine().find_with_tag("gamestarter");
    auto* gs = starter ? starter->get_component<game_starter>() : nullptr;
    Object* car = gs ? gs->Player_Car.get() : nullptr;
    auto* v = car ? car->get_component<VehicleController>() : nullptr;
    if (!camera || base_fov <= 0) return;
    const float wanted = v ? target_fov(v->speed_kmh(), v->boosting()) : base_fov;
    // Eases over about a third of a second of real time, also in the finish's slow motion.
    const float ease = 1.0f - std::exp(-engine().time().unscaled_delta_time * 3.0f);
    camera->field_of_view += (wanted - camera->field_of_view) * ease;
}

}  // namespace zd
