/*
 * Plays the recorder's run on a visual car, in unscaled time. open_replay builds the car, hides
 * the ghost and the active panels and points the chase camera at the car; close_replay undoes
 * this, except that the ghost stays hidden. In between, update advances a fractional frame, poses
 * the car and, in free mode, places the camera from yaw, pitch and distance, which the pad and the
 * keys change. The poses are read from the recorder throughout, so the replay closes if the
 * recorder goes away.
 */
#include "replay/race_replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/render_scene/chase_camera.h"
#include "platform/ui/text.h"
#include "race/game_starter.h"
#include "replay/ghost_car.h"
#include "replay/race_recorder.h"

namespace zd {
namespace {

constexpr std::array<float, 5> kSpeeds{0.25f, 0.5f, 1, 2, 4};
constexpr float kKeyTurn = 90;      // degrees a second, keys held
constexpr float kDragTurn = 0.3f;   // degrees a pixel
constexpr float kLookHeight = 1.0f;  // above the car's origin

void set_active(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->set_active(on);
}

}  // namespace

void RaceReplay::describe(Describe<RaceReplay>& d) {
    d.ZD_FIELD(recorder)
        .ZD_FIELD(ghost)
        .ZD_FIELD(camera)
        .ZD_FIELD(controls)
        .ZD_FIELD(covered)
        .ZD_FIELD(speed_text)
        .ZD_FIELD(paused_mark)
        .ZD_FIELD(playing_mark)
        .ZD_FIELD(race_camera_mark)
        .ZD_FIELD(free_camera_mark)
        .ZD_FIELD(layer)
        .ZD_FIELD(open)
        .ZD_FIELD(paused)
        .ZD_FIELD(speed)
        .ZD_FIELD(frame)
        .ZD_FIELD(free_camera)
        .ZD_FIELD(yaw)
        .ZD_FIELD(pitch)
        .ZD_FIELD(distance)
        .ZD_OP(open_replay)
        .ZD_OP(close_replay)
        .ZD_OP(toggle_pause)
        .ZD_OP(faster)
        .ZD_OP(slower)
        .ZD_OP(toggle_camera);
}

void RaceReplay::open_replay() {
    RaceRecorder* r = recorder.get();
    Object* o = engine().find_with_tag("gamestarter");
    auto* starter = o ? o->get_component<game_starter>() : nullptr;
    // The refusals here and below come before the ghost and panels are touched, so a replay that
    // cannot open leaves the race screen as it was.
    if (open || !r || !starter || r->run().frames.empty()) return;
    const auto car_number = static_cast<std::size_t>(r->run().car);
    if (car_number == 0 || car_number >= starter->players.size()) return;
    car_ = replay::build_car_visual(engine(), starter->players[car_number], layer);
    if (!car_.root) return;
    car_.root->set_name("ReplayCar");
    car_.root->set_parent(&object(), false);
    if (GhostCar* g = ghost.get()) g->hide();
    // Only panels that are active now are remembered, so closing does not switch on one that was
    // already off.
    hidden_.clear();
    for (const auto& p : covered)
        if (Object* panel = p.get(); panel && panel->active_self()) {
            panel->set_active(false);
            hidden_.push_back(panel);
        }
    open = true;
    paused = false;
    speed = 1;
    frame = 0;
    free_camera = false;
    replay::apply_pose(car_, replay::pose_at(r->run(), 0));
    // The free camera takes over the race camera's heading, so the first switch to it does not
    // begin from an unrelated side.
    if (Object* cam = camera.get()) yaw = cam->euler().y;
    follow_with_chase_camera(true);
    set_active(controls, true);
    show_controls();
}

void RaceReplay::close_replay() {
    if (!open) return;
    open = false;
    // Needs `open` already false, which leaves the chase camera enabled, and must run before the
    // car is destroyed so that its target is cleared first.
    follow_with_chase_camera(false);
    if (car_.root) engine().destroy(car_.root);
    car_ = {};
    set_active(controls, false);
    for (Object* panel : hidden_) panel->set_active(true);
    hidden_.clear();
}

void RaceReplay::toggle_pause() {
    if (!open) return;
    // Play at the end starts from the beginning.
    if (paused && recorder && frame >= double(recorder->run().frames.size()) - 1) frame = 0;
    paused = !paused;
    show_controls();
}

void RaceReplay::faster() {
    // Finds the first speed strictly above the current one: 1 goes to 2, and 4 finds none and
    // stays.
    auto next = std::upper_bound(kSpeeds.begin(), kSpeeds.end(), speed);
    if (next != kSpeeds.end()) speed = *next;
    show_controls();
}

void RaceReplay::slower() {
    // Finds the first speed not below the current one and takes its neighbour before it: 1 goes to
    // 0.5, and 0.25 stays.
    auto below = std::lower_bound(kSpeeds.begin(), kSpeeds.end(), speed);
    if (below != kSpeeds.begin()) speed = *(below - 1);
    show_controls();
}

void RaceReplay::toggle_camera() {
    if (!open) return;
    free_camera = !free_camera;
    follow_with_chase_camera(!free_camera);
    show_controls();
}

void RaceReplay::orbit(Vec2 pixels) {
    if (!open || !free_camera) return;
    yaw += pixels.x * kDragTurn;
    // The upper limit stops short of 90 degrees, where the camera would be straight above the car
    // and yaw would no longer move it.
    pitch = std::clamp(pitch + pixels.y * kDragTurn, -10.0f, 85.0f);
}

void RaceReplay::zoom(float notches) {
    if (!open || !free_camera) return;
    // Each notch scales the distance, so a step feels alike near and far: one notch takes 9 m to
    // 7.65 m, and away from the limits the opposite notch restores it.
    distance = std::clamp(distance * std::pow(0.85f, notches), 3.0f, 60.0f);
}

void RaceReplay::update() {
    if (!open) return;
    RaceRecorder* r = recorder.get();
    if (!r || r->run().frames.empty()) return close_replay();
    const replay::RunRecording& run = r->run();
    const float dt = engine().time().unscaled_delta_time;
    if (!paused) {
        // Converts real seconds to recorded steps: 0.016 s at speed 2 with steps of 0.01 s moves
        // 3.2 frames. The fraction is kept, so slow playback does not stall between steps.
        frame += dt * speed / run.step_seconds;
        const double last = double(run.frames.size() - 1);
        if (frame >= last) {
            // Stops exactly on the last pose and pauses, the state from which toggle_pause starts
            // again at the beginning.
            frame = last;
            paused = true;
            show_controls();
        }
    }
    // Applied while paused too, as is the camera code below, so a still car can be viewed from all
    // round.
    replay::apply_pose(car_, replay::pose_at(run, frame));
    if (!free_camera) return;
    if (const Input* input = engine().service<Input>()) {
        yaw += (input->value(Action::steer_right) - input->value(Action::steer_left)) * kKeyTurn * dt;
        pitch = std::clamp(pitch + (input->value(Action::accelerate) - input->value(Action::reverse)) *
                                       kKeyTurn * dt,
                           -10.0f, 85.0f);
    }
    // Comes after the pose, so that the camera aims at where the car stands in this frame.
    place_free_camera();
}

void RaceReplay::on_destroy() { follow_with_chase_camera(false); }

void RaceReplay::place_free_camera() {
    Object* cam = camera.get();
    if (!cam || !car_.root) return;
    const Vec3 target = car_.root->position() + kUp * kLookHeight;
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    // Points from the car back to the camera, against the viewing direction. At yaw 0 and pitch 0
    // it is (0, 0, -1); at pitch 20 and distance 9 the camera is about 8.5 m back and 3.1 m above
    // the target.
    const Vec3 from = -Vec3(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
    const Vec3 at = target + from * distance;
    cam->set_position(at);
    cam->set_rotation(look_rotation(target - at));
}

// With `on`, the chase camera follows the replay car in real time. Without it, the chase camera is
// disabled while the replay is open, so that it does not fight the free camera, and enabled again
// once `open` is false. The target is cleared in both of these cases.
void RaceReplay::follow_with_chase_camera(bool on) {
    Object* cam = camera.get();
    auto* chase = cam ? cam->get_component<ChaseCamera>() : nullptr;
    if (!chase) return;
    chase->set_enabled(on || !open);
    chase->target = on && car_.root ? ref(car_.root) : Ref<Object>();
    chase->unscaled_time = on;
}

void RaceReplay::show_controls() {
    char text[16];
    // Speeds below 1 need their decimals (0.25x, 0.5x), as whole-number formatting would show them
    // as 0x.
    std::snprintf(text, sizeof text, speed < 1 ? "%.2gx" : "%.0fx", double(speed));
    if (Text* t = speed_text.get()) t->text = text;
    set_active(paused_mark, paused);
    set_active(playing_mark, !paused);
    set_active(race_camera_mark, !free_camera);
    set_active(free_camera_mark, free_camera);
}

void ReplayOrbitPad::describe(Describe<ReplayOrbitPad>& d) { d.ZD_FIELD(replay); }

void ReplayOrbitPad::on_drag(const ui::PointerEvent& e) {
    // Dragging right turns the view around to the right; up looks from higher.
    if (RaceReplay* r = replay.get()) r->orbit({-e.delta.x, e.delta.y});
}

// Only vertical wheel travel counts, and a positive notch brings the camera closer.
void ReplayOrbitPad::on_scroll(const ui::PointerEvent&, Vec2 notches) {
    if (RaceReplay* r = replay.get()) r->zoom(notches.y);
}

}  // namespace zd
