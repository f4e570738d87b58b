#pragma once
// The ghost: the level's best run driven again beside the player as a see-through car. It is
// built from the car's shapes only (no body, collider or sensor), on its own render layer and
// without the tags the minimap and the race look for, so it touches and changes nothing. The
// race recorder steps it, so that ghost and player run on one clock.

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"
#include "replay/car_visual.h"
#include "replay/run_recording.h"

namespace zd {

class GhostCar : public Behaviour {
    ZD_COMPONENT(GhostCar, Behaviour)
public:
    static void describe(Describe<GhostCar>& d);

    // Scene data.
    Asset<MaterialAsset> material;  // see-through, drawn on every part
    int layer = 17;  // "Ghost"

    // Run time (read by the driver).
    bool shown = false;     // a ghost was loaded for this race
    int step = 0;           // the step of the best run on show
    double best_seconds = 0;

    void start() override;
    // Poses the ghost as the best run was `step` physics steps after its go signal.
    void show_step(int step);
    // Takes the ghost off the screen for good (the replay of the race takes over).
    void hide();

private:
    replay::RunRecording run_;
    replay::CarVisual visual_;
};

}  // namespace zd
