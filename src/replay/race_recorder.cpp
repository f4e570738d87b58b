/*
 * Advances on the physics step through three states: waiting for the go signal, recording, and
 * over. While waiting, the ghost is held at its first pose; afterwards both counters start from
 * the same step. Each recorded pose begins as a copy of the one before, so whatever cannot be read
 * keeps its last value.
 */
#include "replay/race_recorder.h"

#include <algorithm>

#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "replay/ghost_car.h"
#include "replay/wheel_angles.h"

namespace zd {

void RaceRecorder::describe(Describe<RaceRecorder>& d) {
    d.ZD_FIELD(ghost)
        .ZD_FIELD(steps)
        .ZD_FIELD(recorded)
        .ZD_FIELD(race_over)
        .ZD_FIELD(finish_seconds);
}

void RaceRecorder::fixed_update() {
    game_starter* gs = starter();
    if (!gs) return;
    if (!recording_ && !race_over) {
        if (!engine().run_wide<game_starter>().is_Race_Begin) {
            if (GhostCar* g = ghost.get()) g->show_step(0);
            return;
        }
        recording_ = true;
        run_.level = gs->level_no;
        run_.car = gs->playerCarNum;
        run_.step_seconds = engine().time().fixed_delta_time;
    }
    // Counted before the race_over return, so the ghost drives on after the player's race has
    // ended.
    ++steps;
    // After this step the player's car stands where its run's pose `steps` will record it.
    if (GhostCar* g = ghost.get()) g->show_step(steps);
    if (race_over) return;
    Object* hud = engine().find_with_tag("ingamegui");
    GameManager* manager = hud ? hud->get_component<GameManager>() : nullptr;
    if (manager && manager->is_game_status && !run_.won()) {
        // The count before this step's pose is the finish frame: after 600 poses it is 600, one
        // past the last index, as the winning step adds none.
        run_.finish_frame = recorded;
        finish_seconds = run_.finish_seconds();
    }
    if (manager && (manager->game_end_called || run_.won())) {
        race_over = true;
        recording_ = false;
        return;
    }
    run_.frames.push_back(capture(gs->Player_Car.get()));
    recorded = int(run_.frames.size());
}

game_starter* RaceRecorder::starter() const {
    Object* o = engine().find_with_tag("gamestarter");
    return o ? o->get_component<game_starter>() : nullptr;
}

replay::CarPose RaceRecorder::capture(Object* car) {
    replay::CarPose pose = run_.frames.empty() ? replay::CarPose{} : run_.frames.back();
    // A hidden or dying car still yields a pose, so that frame numbers and steps stay aligned.
    pose.visible = car && car->active_in_hierarchy() && !car->destroy_pending();
    if (!pose.visible) return pose;
    pose.position = car->position();
    pose.rotation = car->rotation();
    const auto* vc = car->get_component<VehicleController>();
    if (!vc) return pose;
    const Quat to_body = glm::inverse(pose.rotation);
    const int wheels = std::min<int>(int(vc->wheel_models.size()), replay::kMaxWheels);
    run_.wheel_count = wheels;
    for (int w = 0; w < wheels; ++w) {
        Vec3 at;
        Quat turn;
        if (!vc->wheel_pose(w, at, turn)) continue;
        replay::WheelPose& wheel = pose.wheels[w];
        // Stored relative to the body: for an unturned car at x = 10, a wheel at x = 11 gets 1.
        wheel.position = to_body * (at - pose.position);
        const auto angles = replay::wheel_angles(to_body * turn);
        wheel.steer_degrees = angles.steer_degrees;
        // `wheel` still holds the last pose's spin, which unwrap_degrees needs as its reference;
        // clearing the pose first would lose it.
        wheel.spin_degrees = replay::unwrap_degrees(wheel.spin_degrees, angles.spin_degrees);
    }
    return pose;
}

}  // namespace zd
