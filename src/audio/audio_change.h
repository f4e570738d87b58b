#pragma once
// On the settings panel: while the panel is shown every volume component re-reads the saved
// values each frame, so the volume sliders are heard as they move.

#include "platform/core/engine.h"

namespace zd {

class audioChange : public Behaviour {
    ZD_COMPONENT(audioChange, Behaviour)
public:
    static void describe(Describe<audioChange>& d) { d.ZD_RUN_WIDE(settingpanelStatus); }

    struct RunWide {                      // one set per run: engine().run_wide<audioChange>()
        bool settingpanelStatus = false;  // run-wide
    };

    void on_enable() override { engine().run_wide<audioChange>().settingpanelStatus = true; }
    void on_disable() override { engine().run_wide<audioChange>().settingpanelStatus = false; }
};

}  // namespace zd
