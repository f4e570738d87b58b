/*
 * Drives the player's car by switching on its AI driver, or by holding keys down when the car is
 * to leave the road. frame() runs it all: it resets for a new starter object, waits for the race
 * to begin, counts checkpoints, then deals with the current car. Races and cars are remembered by
 * object id, with 0 for none, so no pointer outlives a frame.
 */
#include "app/autopilot_pilot.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "race/game_starter.h"

namespace zd {

Pilot::~Pilot() {
    // Otherwise the two keys would stay down in the input after the pilot is gone.
    if (leaving_car_) hold_off_track_keys(false);
}

void Pilot::frame() {
    Object* starter_object = game_.engine().find_with_tag("gamestarter");
    auto* starter = starter_object ? starter_object->get_component<game_starter>() : nullptr;
    const std::uint64_t race = starter ? starter_object->id() : 0;
    if (race != race_) new_race(race);
    if (!starter) return;
    // Once true it stays true until new_race(), even if the starter's flag drops.
    racing_ = racing_ || game_.engine().run_wide<game_starter>().is_Race_Begin;
    if (!racing_) return;
    count_checkpoint(starter->recentCheckPoint.get());

    Object* car = starter->Player_Car.get();
    const std::uint64_t car_id = car ? car->id() : 0;
    // Must come before the test below: it clears leaving_car_, which lets a new car be taken over
    // in this same frame.
    if (leaving_car_ && car_id != leaving_car_) hold_off_track_keys(false);  // lost, or revived
    auto* ai = car ? car->get_component<AiDriver>() : nullptr;
    if (!ai || leaving_car_ == car_id) return;
    if (!left_track_ && leave_after_ > 0 && checkpoints_ >= leave_after_) {
        // The AI driver is switched off so that it does not steer against the held keys.
        ai->set_enabled(false);
        leaving_car_ = car_id;
        left_track_ = true;
        hold_off_track_keys(true);
    } else if (car_id != driven_car_) {
        take_the_wheel(*car, *ai);
    }
}

// A car put on the road mid-race (a revive) drives on from where it stands, not from the start.
void Pilot::take_the_wheel(Object& car, AiDriver& ai) {
    driven_car_ = car.id();
    Object* level = game_.engine().find_with_tag("Car_Level");
    Object* route = level ? level->find_child("Route") : nullptr;
    if (route && !route->children().empty()) {
        const auto& points = route->children();
        std::size_t nearest = 0;
        auto distance = [&](std::size_t i) {
            return glm::length(points[i]->position() - car.position());
        };
        for (std::size_t i = 1; i < points.size(); ++i)
            if (distance(i) < distance(nearest)) nearest = i;
        const bool behind =
            glm::dot(points[nearest]->position() - car.position(), car.forward()) < 0;
        // A negative dot product puts the point behind the car. If point 4 is nearest but behind,
        // the car heads for point 5; the last point is kept, having no successor.
        if (behind && nearest + 1 < points.size()) ++nearest;
        ai.set_route_point(static_cast<int>(nearest));
    }
    ai.set_enabled(true);
}

// left_track_ is not reset, so leaving the road happens once per leave_track_after() call and not
// once per race.
void Pilot::new_race(std::uint64_t race) {
    if (leaving_car_) hold_off_track_keys(false);
    race_ = race;
    racing_ = false;
    driven_car_ = 0;
    checkpoints_ = 0;
    last_point_ = 0;
}

void Pilot::count_checkpoint(Object* point) {
    if (!point || point->id() == last_point_) return;
    // The same point stays the recent one for many frames; its id makes it count once.
    last_point_ = point->id();
    if (point->compare_tag("checkPoint")) ++checkpoints_;
}

void Pilot::hold_off_track_keys(bool down) {
    game_.input().set_key(SDLK_RIGHT, down);
    game_.input().set_key(SDLK_UP, down);
    if (!down) leaving_car_ = 0;
}

}  // namespace zd
