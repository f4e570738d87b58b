/*
 * Fills the shared type registry through one add call per component type, the orbit pad included.
 */
#include "replay/register.h"

#include "replay/ghost_car.h"
#include "replay/race_recorder.h"
#include "replay/race_replay.h"

namespace zd {

void register_replay_types() {
    auto& r = TypeRegistry::instance();
    r.add<RaceRecorder>();
    r.add<GhostCar>();
    r.add<RaceReplay>();
    r.add<ReplayOrbitPad>();
}

}  // namespace zd
