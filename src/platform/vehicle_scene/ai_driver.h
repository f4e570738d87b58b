#pragma once
// The AI driver: steers a car along a route of points (the children of a route object, in
// order). Disabled, it leaves the car alone.

#include <memory>

#include "platform/core/engine.h"
#include "platform/vehicle/ai_route_driver.h"

namespace zd {

class AiDriver : public Behaviour {
    ZD_COMPONENT(AiDriver, Behaviour)
public:
    static void describe(Describe<AiDriver>& d);

    // The route object; when empty, the child "Route" of the level (the object tagged
    // "Car_Level") is used.
    Ref<Object> route;
    float cruise_speed = 300;  // km/h on straights; the car's top speed also limits it
    bool loop = true;

    int route_point() const;
    void set_route_point(int index);
    int route_length() const;
    int laps() const;
    bool finished() const;

    void on_enable() override;
    void on_disable() override;
    void fixed_update() override;

private:
    bool ensure_route();
    std::unique_ptr<vehicle::AiRouteDriver> driver_;
    int pending_point_ = -1;
};

}  // namespace zd
