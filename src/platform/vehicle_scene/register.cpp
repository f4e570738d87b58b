/*
 * Enters the vehicle scene's four component types into the shared type registry, so it must run
 * before they are looked up there.
 */
#include "platform/vehicle_scene/register.h"

#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/player_car_input.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "platform/vehicle_scene/vehicle_effects.h"

namespace zd {

void register_vehicle_types() {
    auto& r = TypeRegistry::instance();
    r.add<VehicleController>();
    r.add<AiDriver>();
    r.add<PlayerCarInput>();
    r.add<VehicleEffects>();
}

}  // namespace zd
