/*
 * Steers the object's VehicleController with a route follower that is built on demand, once a
 * route object with children can be found. Each physics step gives the follower the car's pose and
 * speed and copies its answer into the controller's input fields. A route point chosen before the
 * follower exists is kept and handed over when it is built.
 */
#include "platform/vehicle_scene/ai_driver.h"

#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {

void AiDriver::describe(Describe<AiDriver>& d) {
    d.ZD_FIELD(route)
        .ZD_FIELD(cruise_speed)
        .ZD_FIELD(loop)
        .ZD_OP(set_route_point)
        .ZD_OP(route_point);
}

bool AiDriver::ensure_route() {
    if (driver_) return true;
    Object* r = route.get();
    if (!r) {
        if (Object* level = engine().find_with_tag("Car_Level")) r = level->find_child("Route");
    }
    // A missing or empty route leaves driver_ unset, so the next fixed_update looks again.
    if (!r || r->children().empty()) return false;
    std::vector<glm::vec3> points;
    // Positions, cruise speed and loop are read once here; later changes to them do not reach the
    // built driver.
    for (Object* p : r->children()) points.push_back(p->position());
    vehicle::AiSettings settings;
    settings.cruise_speed_kmh = cruise_speed;
    settings.loop = loop;
    driver_ = std::make_unique<vehicle::AiRouteDriver>(std::move(points), settings);
    driver_->set_enabled(true);
    // The initial -1 means no point was asked for.
    if (pending_point_ >= 0) driver_->set_route_point(pending_point_);
    return true;
}

int AiDriver::route_point() const { return driver_ ? driver_->route_point() : std::max(pending_point_, 0); }

void AiDriver::set_route_point(int index) {
    pending_point_ = index;
    if (driver_) driver_->set_route_point(index);
}

int AiDriver::route_length() const {
    return driver_ ? static_cast<int>(driver_->route().size()) : 0;
}

int AiDriver::laps() const { return driver_ ? driver_->laps() : 0; }
bool AiDriver::finished() const { return driver_ && driver_->finished(); }

void AiDriver::on_enable() { ensure_route(); }

void AiDriver::on_disable() {
    // The controller applies whatever its fields hold, so the last gas and steering would
    // otherwise stay in force.
    if (auto* car = object().get_component<VehicleController>()) {
        car->gas = 0;
        car->steer = 0;
        car->brake = 0;
    }
}

void AiDriver::fixed_update() {
    auto* car = object().get_component<VehicleController>();
    if (!car || !ensure_route()) return;
    auto input = driver_->drive(object().position(), object().rotation(), car->speed_kmh());
    car->gas = input.gas;
    car->brake = input.brake;
    car->steer = input.steer;
    car->handbrake_input = input.handbrake;
}

}  // namespace zd
