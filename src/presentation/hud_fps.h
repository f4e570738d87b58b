#pragma once
// The frame-rate probe. While the game runs (time scale above 0) it averages the frame rate
// over updateInterval seconds of scaled time; each mean goes into the run-wide sum
// frame_rates and count frame_counter, and development builds show it in the object's text,
// yellow below 30 frames a second and green from 30 up; a counter the player switched on
// shows in every build.

#include "platform/core/engine.h"

namespace zd::presentation {

class HUDFPS : public Behaviour {
    ZD_COMPONENT(HUDFPS, Behaviour)
public:
    static void describe(Describe<HUDFPS>& d);

    struct RunWide {  // one set per run: engine().run_wide<HUDFPS>()
        float frame_rates = 0;
        int frame_counter = 0;
    };

    float updateInterval = 1;
    bool shown_in_every_build = false;  // the player's counter, switched on by FpsToggle

    void start() override { time_left_ = updateInterval; }
    void update() override;

private:
    void report(float mean);

    float accumulated_ = 0;
    int frames_ = 0;
    float time_left_ = 0;
};

}  // namespace zd::presentation
