#pragma once
// The settings' switch for the ghost of the best run: "ghost_off" 1 hides ghosts in races.

#include "platform/core/engine.h"

namespace zd {

class GhostToggle : public Behaviour {
    ZD_COMPONENT(GhostToggle, Behaviour)
public:
    static void describe(Describe<GhostToggle>& d);

    Ref<Object> on_mark;   // shown while ghosts are on
    Ref<Object> off_mark;  // shown while they are off

    void on_enable() override { show(); }
    void toggle();

private:
    void show();
};

}  // namespace zd
