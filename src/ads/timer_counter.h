#pragma once
// The interstitial's countdown: a draining fill and the seconds left, in real time (it runs
// on while the game is paused). Meanwhile the close button is fully transparent (its colour
// only: it still works); at the end it turns opaque and the countdown hides itself.

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zd {

class timer_counter : public Behaviour {
    ZD_COMPONENT(timer_counter, Behaviour)
public:
    static void describe(Describe<timer_counter>& d);

    Ref<Graphic> close_btn;
    float total_time = 5;  // seconds left while running
    float max_time = 0;    // the starting value
    double end_time = 0;   // real-time clock at the end
    Ref<Image> filling_image;
    Ref<Text> counter_text;

    void on_enable() override;
    void update() override;
    void on_disable() override { total_time = max_time; }
};

}  // namespace zd
