#pragma once
// The switch of the frame-rate counter, off until the player turns it on: the saved "show_fps"
// (1 on, 0 or absent off) shows one set of objects or the other. The F3 key (the fps_counter
// binding) and the settings button flip it; the choice is kept for the next runs.

#include <vector>

#include "platform/core/engine.h"

namespace zd::presentation {

class FpsToggle : public Behaviour {
    ZD_COMPONENT(FpsToggle, Behaviour)
public:
    static void describe(Describe<FpsToggle>& d);

    std::vector<Ref<Object>> shown_when_on;   // the counter, the settings button's "on" picture
    std::vector<Ref<Object>> shown_when_off;  // the settings button's "off" picture

    bool is_on() const;
    void toggle();

    void start() override { apply(); }
    void on_enable() override { apply(); }
    void update() override;

private:
    void apply();
};

}  // namespace zd::presentation
