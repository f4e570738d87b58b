/*
 * Hands the chase from one relay opponent to the next when the player's car enters a zone. The
 * enabled state of CarStatus marks which opponent is running: freezing clears it and waking sets
 * it, so the search in on_trigger_enter passes over frozen cars.
 */
#include "race/relay_zone.h"

#include "common/ports/car_beam.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/car_status.h"

namespace zd {

void whatToDo::describe(Describe<whatToDo>& d) {
    d.ZD_FIELD(collider_Id)
        .ZD_FIELD(newAI_WayPoint)
        .ZD_FIELD(currentAICar);
}

void whatToDo::on_trigger_enter(const Contact& contact) {
    Object* other = contact.other;
    if (!other || !other->compare_tag("car")) return;
    // AI cars carry the same tag, so the status tells them from the player.
    if (auto* s = other->get_component<CarStatus>(); !s || s->Is_AiCar) return;

    // The first car whose status is still on decides.
    for (Object* car : engine().find_all_with_tag("car")) {
        auto* status = car->get_component<CarStatus>();
        if (!status || !status->enabled()) continue;
        if (status->Is_AiCar) {
            currentAICar = ref(car);
            // An opponent still ahead of the player keeps running, and the zone's own one stays
            // asleep.
            if (status->in_FrontOfPlayer) return;
            freeze_relay_opponent(*car);
        }
        // Also reached when the deciding car is not an AI car; then nothing is frozen first.
        wake_next();
        return;
    }
}

void whatToDo::wake_next() {
    Object* level = engine().find_with_tag("Car_Level");
    if (auto* descriptor = level ? level->get_component<Vehicle_LevelScript>() : nullptr)
        Enable_Next_AI_Car(*descriptor, collider_Id, newAI_WayPoint);
}

void Enable_Next_AI_Car(Vehicle_LevelScript& level, int id, int waypoint) {
    // An id outside the list wakes nobody, so a zone may name an opponent the level lacks.
    if (id < 0 || id >= static_cast<int>(level.Level_Ai_Cars.size())) return;
    Object* car = level.Level_Ai_Cars[static_cast<std::size_t>(id)].get();
    if (!car) return;
    if (auto* controller = car->get_component<VehicleController>()) controller->set_enabled(true);
    if (auto* status = car->get_component<CarStatus>()) status->set_enabled(true);
    if (auto* box = car->get_component<BoxCollider>()) box->set_enabled(true);
    if (auto* body = car->get_component<Rigidbody>()) body->set_kinematic(false);
    if (auto* ai = car->get_component<AiDriver>()) {
        ai->set_enabled(true);
        ai->set_route_point(waypoint);
    }
    if (auto* beam = car->get_component<CarBeam>()) beam->BeamIn();
}

void freeze_relay_opponent(Object& car) {
    if (auto* ai = car.get_component<AiDriver>()) ai->set_enabled(false);
    if (auto* controller = car.get_component<VehicleController>()) {
        // The handbrake is set before the controller goes off, so that value stays on it while
        // frozen.
        controller->handbrake = 1;
        controller->set_enabled(false);
    }
    if (auto* status = car.get_component<CarStatus>()) status->set_enabled(false);
}

}  // namespace zd
