#pragma once
// On the settings panel: while the panel is shown every volume component re-reads the saved
// values each frame, so the volume sliders are heard as they move.

#include "platform/core/engine.h"

namespace zd {

class audioChange : public Behaviour {
    ZD_COMPONENT(audioChange, Behaviour)
public:
    static void describe(Describe<audioChange>& d) {
        d.ZD_STATIC_FIELD(settingpanelStatus);
    }

    static inline bool settingpanelStatus = false;  // run-wide

    void on_enable() override { settingpanelStatus = true; }
    void on_disable() override { settingpanelStatus = false; }
};

}  // namespace zd
