/*
 * Enters the race's level flow, countdown, car status and driving controls into the shared type
 * registry, one add per class. Checkpoints, waypoints, relay zones and path followers are entered
 * separately, by register_race_progress_types.
 */
#include "race/register.h"

#include "race/car_status.h"
#include "race/drivekit.h"
#include "race/env_start_meta.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "race/level_start.h"

namespace zd {

void register_race_types() {
    auto& r = TypeRegistry::instance();
    r.add<GameManager>();
    r.add<GameManager1>();
    r.add<level_complete_check>();
    r.add<Vehicle_LevelScript>();
    r.add<game_starter>();
    r.add<Level_Start_Countdown>();
    r.add<Vehicle_ENV_Script>();
    r.add<Level_Start_Position>();
    r.add<CarStatus>();
    r.add<Car_Level_Fail_Complete>();
    r.add<Break>();
    r.add<env_start_meta>();
    r.add<Drivekit>();
    r.add<DrivePedal>();
    r.add<DriveStick>();
}

}  // namespace zd
