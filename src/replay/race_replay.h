#pragma once
// The replay of the race just run, from the success and failure panels: the recorded run is
// played back on a car that is only seen (the race itself is not run again), with the race's
// chase camera or a free camera that orbits the car (mouse drag and wheel, or the steering and
// pedal keys and the gamepad's stick), paused and played at 0.25x to 4x. It runs in real time,
// so it also plays behind the failure panel, where the game's time stands still.

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer.h"
#include "replay/car_visual.h"

namespace zd {

class GhostCar;
class RaceRecorder;
class Text;

class RaceReplay : public Behaviour {
    ZD_COMPONENT(RaceReplay, Behaviour)
public:
    static void describe(Describe<RaceReplay>& d);

    // Scene data.
    Ref<RaceRecorder> recorder;
    Ref<GhostCar> ghost;
    Ref<Object> camera;                      // the race's main camera, with its chase camera
    Ref<Object> controls;                    // the replay's buttons
    std::vector<Ref<Object>> covered;        // the race screen's panels, hidden while it runs
    Ref<Text> speed_text;
    Ref<Object> paused_mark, playing_mark;   // on the pause button
    Ref<Object> race_camera_mark, free_camera_mark;
    int layer = 0;

    // Run time (read by the driver).
    bool open = false;
    bool paused = false;
    float speed = 1;
    double frame = 0;  // the recorded step on show, with its fraction
    bool free_camera = false;
    float yaw = 0, pitch = 20, distance = 9;  // the free camera, degrees and metres

    void open_replay();
    void close_replay();
    void toggle_pause();
    void faster();
    void slower();
    void toggle_camera();
    // The free camera turned by a drag of `pixels`, and moved in or out by wheel `notches`.
    void orbit(Vec2 pixels);
    void zoom(float notches);

    void update() override;
    void on_destroy() override;

private:
    void place_free_camera();
    void show_controls();
    void follow_with_chase_camera(bool on);

    replay::CarVisual car_;
    std::vector<Object*> hidden_;
};

// The replay's drag and wheel surface: a see-through picture behind its buttons.
class ReplayOrbitPad : public Behaviour, public ui::DragHandler, public ui::ScrollHandler {
    ZD_COMPONENT(ReplayOrbitPad, Behaviour)
public:
    static void describe(Describe<ReplayOrbitPad>& d);
    Ref<RaceReplay> replay;
    void on_drag(const ui::PointerEvent& e) override;
    void on_scroll(const ui::PointerEvent&, Vec2 notches) override;
};

}  // namespace zd
