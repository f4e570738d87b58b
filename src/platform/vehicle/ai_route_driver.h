#pragma once
// Drives a car along a route of points: steers at a point a little ahead on the route, slows
// before bends the car could not take at speed, and moves on to the next route point when
// close. The same driver serves opponents and the autopilot of the player's car. A pure
// function of its inputs and state: the same calls give the same answers.

#include <vector>

#include "platform/vehicle/car_desc.h"

namespace zd::vehicle {

struct AiSettings {
    float reach_radius = 6;         // metres: a route point this close counts as reached
    float look_ahead = 6;           // metres ahead on the route at a standstill...
    float look_ahead_time = 0.45f;  // ...plus this many seconds of travel
    float cruise_speed_kmh = 300;   // on straights (the car's own top speed also limits it)
    float min_speed_kmh = 25;       // through the sharpest bends
    float lateral_accel = 7;        // m/s^2 of cornering the driver dares
    float brake_decel = 6;          // m/s^2 the driver counts on when planning to slow down
    float full_steer_deg = 20;      // heading error that asks for full lock
    bool loop = true;               // after the last point, back to the first
};

class AiRouteDriver {
public:
    explicit AiRouteDriver(std::vector<glm::vec3> route = {}, AiSettings settings = {});

    void set_route(std::vector<glm::vec3> route);  // starts again at point 0
    const std::vector<glm::vec3>& route() const { return points; }
    AiSettings& settings() { return tuning; }

    // A disabled driver answers with released pedals and keeps its route point.
    void set_enabled(bool on) { active = on; }
    bool enabled() const { return active; }
    int route_point() const { return current; }
    void set_route_point(int index);  // clamped into the route
    int laps() const { return completed_laps; }
    bool finished() const { return done; }  // a route that does not loop was driven to its end

    // One physics step's inputs for a car at this pose and forward speed. Call it once per
    // step: how long the driver waits before backing away from a wall is counted in calls.
    CarInput drive(glm::vec3 position, glm::quat rotation, float speed_kmh);

private:
    int next_index(int index) const;
    bool has_previous(int index) const { return tuning.loop || index > 0; }
    int previous_index(int index) const;
    void advance(glm::vec3 position);
    glm::vec3 target_point(glm::vec3 position, float speed) const;
    float safe_speed(glm::vec3 position) const;
    float bend_speed(int index) const;
    glm::vec3 end_direction() const;
    CarInput pedals(float wanted_kmh, float speed_kmh) const;
    void recover_if_stuck(float speed_kmh, float heading_error, CarInput& input);

    std::vector<glm::vec3> points;
    AiSettings tuning;
    bool active = true;
    int current = 0;
    int completed_laps = 0;
    bool done = false;
    int stuck_steps = 0;    // steps spent pushing without moving
    int reverse_steps = 0;  // steps of backing away left
};

}  // namespace zd::vehicle
