/*
 * Raises a run-wide event with the volume's Id when a car enters; the container's start sets those
 * ids.
 */
#include "race/waypoints.h"

namespace zd {

void WayPoint::describe(Describe<WayPoint>& d) {
    d.ZD_FIELD(Id);
}

void WayPoint::on_trigger_enter(const Contact& contact) {
    if (contact.other && contact.other->compare_tag("car"))
        engine().run_wide<WayPoint>().onStatusChange.raise(Id, contact.other);
}

void wayPoints_Container::describe(Describe<wayPoints_Container>& d) {
    d.ZD_FIELD(wayPoints);
}

void wayPoints_Container::start() {
    // A missing entry still uses up its number, so the ids after it do not shift.
    for (std::size_t i = 1; i < wayPoints.size(); ++i)
        if (Object* o = wayPoints[i].get())
            if (auto* point = o->get_component<WayPoint>()) point->Id = static_cast<int>(i);
}

}  // namespace zd
