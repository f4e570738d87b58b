#pragma once
// The steering-mode chooser: one picture per mode, stepped with next and previous; the choice
// is saved and handed to the vehicle controller's on-screen controls when the scene has them.
// Beside the main menu's list of modes, both always show the same mode.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class ControllBtn : public Behaviour {
    ZD_COMPONENT(ControllBtn, Behaviour)
public:
    static void describe(Describe<ControllBtn>& d);

    int count = 0;
    std::vector<Ref<Object>> btns;

    void on_enable() override;
    void next();
    void Pre();
    void set();
    // Shows the stored mode, when the menu's list beside the chooser changed it.
    void show_stored_mode();
};

}  // namespace zd
