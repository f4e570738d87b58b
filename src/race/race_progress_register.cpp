/*
 * Fills the shared type registry with one add per class, so a new component of this group needs
 * its own line here.
 */
#include "race/race_progress_register.h"

#include "race/check_ramp.h"
#include "race/path_follower.h"
#include "race/point_checked.h"
#include "race/relay_zone.h"
#include "race/targeting_zone.h"
#include "race/waypoints.h"

namespace zd {

void register_race_progress_types() {
    auto& r = TypeRegistry::instance();
    r.add<checkRamp>();
    r.add<point_Checked>();
    r.add<WayPoint>();
    r.add<wayPoints_Container>();
    r.add<whatToDo>();
    r.add<Custom_AI_Car>();
    r.add<checkAI>();
}

}  // namespace zd
