/*
 * Steers a car along a list of route points by producing one CarInput per call of drive(). Each
 * call first moves the current point forward past those already reached, then aims at a point
 * further along the route and picks a speed from the bends ahead. Stuck recovery comes last, since
 * it may replace the whole input. The current index, lap count and stuck counters carry over
 * between calls, so drive() is meant to be called once per simulation step. Distances are in
 * metres; speeds are km/h at the interface and m/s in the bend and braking sums.
 */
#include "platform/vehicle/ai_route_driver.h"

#include <algorithm>
#include <cmath>

namespace zd::vehicle {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSpeedBand = 8;   // km/h: full gas below the wanted speed by this much
constexpr float kBrakeBand = 30;  // km/h over the wanted speed for full brake
constexpr float kCornerCut = 20;  // metres: no bend is taken tighter than the driver cuts it
constexpr int kStuckSteps = 90;   // pushing this long without moving means stuck
constexpr int kReverseSteps = 60;

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

float flat_distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(flat(a - b));
}

// Signed angle from `from` to `to` on the ground plane; positive turns right (+z toward +x).
float turn_angle(glm::vec2 from, glm::vec2 to) {
    // Facing +z, (0, 1), with the target at +x, (1, 0), the cross term is 1 and the dot product 0,
    // which gives +90 degrees, a right turn.
    const float cross = from.y * to.x - from.x * to.y;
    return std::atan2(cross, glm::dot(from, to));
}

}  // namespace

AiRouteDriver::AiRouteDriver(std::vector<glm::vec3> route, AiSettings settings)
    : points(std::move(route)), tuning(settings) {}

void AiRouteDriver::set_route(std::vector<glm::vec3> route) {
    points = std::move(route);
    current = 0;
    completed_laps = 0;
    done = false;
}

void AiRouteDriver::set_route_point(int index) {
    current = points.empty() ? 0 : std::clamp(index, 0, int(points.size()) - 1);
    done = false;
}

int AiRouteDriver::next_index(int index) const {
    // Returns -1 past the last point of a route that doesn't loop; callers take that as the end of
    // the route.
    const int n = int(points.size());
    if (index + 1 < n) return index + 1;
    return tuning.loop ? 0 : -1;
}

int AiRouteDriver::previous_index(int index) const {
    // Index 0 wraps to the last point whether or not the route loops, so callers ask
    // has_previous() first.
    return index > 0 ? index - 1 : int(points.size()) - 1;
}

CarInput AiRouteDriver::drive(glm::vec3 position, glm::quat rotation, float speed_kmh) {
    // The helpers below index points[current] without a check, so an empty route has to leave
    // here.
    if (!active || points.empty()) return {};
    advance(position);
    const float speed = std::abs(speed_kmh) / 3.6f;
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 target = target_point(position, speed);
    const float error = turn_angle(flat(forward), flat(target - position));
    CarInput input = pedals(done ? tuning.cruise_speed_kmh : safe_speed(position), speed_kmh);
    input.steer = std::clamp(error / glm::radians(tuning.full_steer_deg), -1.f, 1.f);
    // Facing away from the target: slow right down and turn on the spot.
    if (std::abs(error) > glm::radians(70.f)) {
        input = pedals(tuning.min_speed_kmh, speed_kmh);
        input.steer = error > 0 ? 1.f : -1.f;
    }
    recover_if_stuck(speed_kmh, error, input);
    return input;
}

void AiRouteDriver::advance(glm::vec3 position) {
    // Several points may be reached in one step. The guard limits this to one pass over the route,
    // as a looping route lying wholly within the reach radius would otherwise never end.
    for (std::size_t guard = 0; guard < points.size() && !done; ++guard) {
        const glm::vec3 point = points[current];
        const float distance = flat_distance(position, point);
        bool passed = false;
        if (has_previous(current)) {
            // A point also counts as passed once the car is beyond it in the direction of the
            // incoming leg, so a car that runs wide doesn't turn back for it. The distance limit
            // keeps this from applying far away from the point.
            const glm::vec2 segment = flat(point - points[previous_index(current)]);
            passed =
                glm::dot(flat(position - point), segment) > 0 && distance < 3 * tuning.reach_radius;
        }
        if (distance >= tuning.reach_radius && !passed) return;
        const int next = next_index(current);
        if (next < 0) {
            done = true;
        } else {
            if (next == 0) ++completed_laps;
            current = next;
        }
    }
}

glm::vec3 AiRouteDriver::end_direction() const {
    const int n = int(points.size());
    if (n < 2) return glm::vec3(0, 0, 1);
    const glm::vec3 last = points[n - 1] - points[n - 2];
    return glm::length(last) > 1e-4f ? glm::normalize(last) : glm::vec3(0, 0, 1);
}

// The point `look ahead` metres along the route from the car's place on its current leg.
glm::vec3 AiRouteDriver::target_point(glm::vec3 position, float speed) const {
    float remaining = tuning.look_ahead + tuning.look_ahead_time * speed;
    if (done) return position + end_direction() * remaining;
    glm::vec3 from = position;
    // Measuring starts from the car's projection on the leg, not from the car. On a leg from z = 0
    // to z = 10, a car at z = 4 and 3 m to the side starts at z = 4, so the target stays on the
    // route and draws the car back to it.
    if (has_previous(current)) {
        const glm::vec3 a = points[previous_index(current)];
        const glm::vec3 leg = points[current] - a;
        const float length2 = glm::dot(leg, leg);
        const float t =
            length2 > 1e-6f ? std::clamp(glm::dot(position - a, leg) / length2, 0.f, 1.f) : 1.f;
        from = a + leg * t;
    }
    int index = current;
    // The guard ends the walk when a looping route is too short to use up the distance.
    for (std::size_t guard = 0; guard <= points.size(); ++guard) {
        const glm::vec3 leg = points[index] - from;
        const float length = glm::length(leg);
        if (length >= remaining) return from + leg * (remaining / length);
        remaining -= length;
        from = points[index];
        index = next_index(index);
        if (index < 0) return from + end_direction() * remaining;
    }
    return from;
}

// The fastest speed from which every bend within braking reach can still be taken.
float AiRouteDriver::safe_speed(glm::vec3 position) const {
    const float cruise = tuning.cruise_speed_kmh / 3.6f;
    // The distance needed to brake from cruising speed to a stop, v² / 2a, plus the look-ahead;
    // bends beyond it can't limit the speed yet.
    const float horizon = cruise * cruise / (2 * tuning.brake_decel) + tuning.look_ahead;
    float safe = cruise;
    float distance = flat_distance(position, points[current]);
    int index = current;
    for (std::size_t guard = 0; guard < points.size() && index >= 0 && distance < horizon;
         ++guard) {
        const float bend = bend_speed(index);
        // From v² = u² + 2ad: a bend good for 5 m/s that is 12 m away, with a deceleration of 4
        // m/s², allows sqrt(25 + 96) = 11 m/s now.
        safe = std::min(safe, std::sqrt(bend * bend + 2 * tuning.brake_decel * distance));
        const int next = next_index(index);
        if (next >= 0) distance += flat_distance(points[index], points[next]);
        index = next;
    }
    return safe * 3.6f;
}

// How fast (m/s) the car may pass route point `index`, from the bend it makes there.
float AiRouteDriver::bend_speed(int index) const {
    const float cruise = tuning.cruise_speed_kmh / 3.6f;
    const int next = next_index(index);
    if (!has_previous(index) || next < 0) return cruise;
    const glm::vec2 in = flat(points[index] - points[previous_index(index)]);
    const glm::vec2 out = flat(points[next] - points[index]);
    const float legs = 0.5f * (glm::length(in) + glm::length(out));
    if (glm::length(in) < 1e-4f || glm::length(out) < 1e-4f) return cruise;
    const float turn = std::abs(turn_angle(in, out));
    // A nearly straight point would make the radius below blow up, so it counts as no bend.
    if (turn < 1e-3f) return cruise;
    // Radius is arc length over angle. Legs averaging 30 m are capped at 20, so a right-angle turn
    // gets 20 / 1.571 = 12.7 m, and a lateral acceleration of 5 m/s² then allows about 8 m/s.
    const float radius = std::clamp(legs, 1.f, kCornerCut) / turn;
    const float speed = std::sqrt(tuning.lateral_accel * radius);
    return std::clamp(speed, tuning.min_speed_kmh / 3.6f, cruise) * (turn > kPi / 2 ? 0.8f : 1.f);
}

CarInput AiRouteDriver::pedals(float wanted_kmh, float speed_kmh) const {
    CarInput input;
    const float gap = wanted_kmh - speed_kmh;
    // Between the two branches the car coasts, which keeps it from switching between gas and brake
    // around the wanted speed. For a wanted 50 km/h, 46 gives half gas, 55 gives neither and 65
    // gives half brake.
    if (gap > 0) {
        input.gas = std::clamp(gap / kSpeedBand, 0.f, 1.f);
    } else if (gap < -kSpeedBand) {
        input.brake = std::clamp(-gap / kBrakeBand, 0.f, 1.f);
    }
    return input;
}

// A car pushing against a wall backs away with the wheels turned the other way.
void AiRouteDriver::recover_if_stuck(float speed_kmh, float heading_error, CarInput& input) {
    // While backing away this replaces the input and leaves the stuck count alone, so the reverse
    // phase runs its full number of calls.
    if (reverse_steps > 0) {
        --reverse_steps;
        input = {};
        input.gas = -1;
        input.steer = heading_error > 0 ? -1.f : 1.f;
        return;
    }
    // The count restarts as soon as the car moves or eases off the gas, so only an unbroken run of
    // pushing triggers a reverse, which begins on the next call.
    const bool pushing = input.gas > 0.5f && std::abs(speed_kmh) < 2;
    stuck_steps = pushing ? stuck_steps + 1 : 0;
    if (stuck_steps >= kStuckSteps) {
        stuck_steps = 0;
        reverse_steps = kReverseSteps;
    }
}

}  // namespace zd::vehicle
