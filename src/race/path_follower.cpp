/*
 * Moves an object straight towards its current point each frame and turns it that way. On arrival
 * update clears can_run, and next_point picks the following index and sets it again.
 */
#include "race/path_follower.h"

#include <glm/geometric.hpp>

#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {
namespace {

Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
    const Vec3 delta = to - from;
    const float distance = glm::length(delta);
    // The zero test keeps the division below from dividing by zero, even with a negative step.
    if (distance <= max_step || distance == 0) return to;
    return from + delta / distance * max_step;
}

}  // namespace

void Custom_AI_Car::describe(Describe<Custom_AI_Car>& d) {
    d.ZD_FIELD(points)
        .ZD_FIELD(index)
        .ZD_FIELD(speed)
        .ZD_FIELD(can_run);
}

void Custom_AI_Car::update() {
    if (!can_run || index < 0 || index >= static_cast<int>(points.size())) return;
    Object* target = points[static_cast<std::size_t>(index)].get();
    if (!target) return;
    const float dt = engine().time().delta_time;
    const Vec3 goal = target->position();
    const Vec3 here = move_towards(object().position(), goal, speed * dt);
    object().set_position(here);
    if (auto* car = object().get_component<VehicleController>()) car->gas = 1;
    // At the goal itself there is no direction to face.
    if (goal != here) {
        const Quat facing = look_rotation(goal - here);
        // At speed 5 and a 0.02 s frame this turns a tenth of the remaining way.
        object().set_rotation(glm::slerp(object().rotation(), facing, std::min(1.0f, dt * speed)));
    }
    if (glm::distance(here, goal) < kArrivalDistance) {
        can_run = false;
        start_sequence(next_point(), "next_point");
    }
}

Sequence Custom_AI_Car::next_point() {
    co_await wait_frames(1);
    // With four points, index 3 wraps to 0.
    index = points.empty() ? 0 : (index + 1) % static_cast<int>(points.size());
    can_run = true;
}

}  // namespace zd
