#pragma once
// Numbered waypoint volumes along a track. Every car passing one is announced through the
// run-wide event onStatusChange (waypoint id, car); nothing in the race itself listens.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class WayPoint : public Behaviour {
    ZD_COMPONENT(WayPoint, Behaviour)
public:
    static void describe(Describe<WayPoint>& d);

    using StatusChange = Event<int, Object*>;
    struct RunWide {  // one set per run: engine().run_wide<WayPoint>()
        StatusChange onStatusChange;
    };

    int Id = 0;

    void on_trigger_enter(const Contact& contact) override;
};

// Numbers its waypoints by their place in the list when it starts; entry 0 keeps its own id.
class wayPoints_Container : public Behaviour {
    ZD_COMPONENT(wayPoints_Container, Behaviour)
public:
    static void describe(Describe<wayPoints_Container>& d);

    std::vector<Ref<Object>> wayPoints;

    void start() override;
};

}  // namespace zd
