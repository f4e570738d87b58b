#pragma once
// Records the player's run in the race scene: from the go signal, the car's pose at every
// physics step, until the race is declared over; a win also marks the step it came on. The
// ghost of the level's best run is stepped along with it, so that both share one clock: after
// `steps` physics steps the ghost shows its run's pose `steps`, where the player's car then is.

#include "platform/core/engine.h"
#include "replay/run_recording.h"

namespace zd {

class GhostCar;
class game_starter;

class RaceRecorder : public Behaviour {
    ZD_COMPONENT(RaceRecorder, Behaviour)
public:
    static void describe(Describe<RaceRecorder>& d);

    // Scene data.
    Ref<GhostCar> ghost;

    // Run time (read by the driver).
    int steps = 0;           // physics steps since the go signal
    int recorded = 0;        // poses recorded
    bool race_over = false;  // the race was declared over: nothing more is recorded
    double finish_seconds = 0;  // the winning time, once won

    const replay::RunRecording& run() const { return run_; }
    void fixed_update() override;

private:
    game_starter* starter() const;
    replay::CarPose capture(Object* car);

    replay::RunRecording run_;
    bool recording_ = false;
};

}  // namespace zd
