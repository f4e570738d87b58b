#pragma once
// A date-gated UI object: it switches itself off while the release gate is closed, unless it
// does not depend on the gate or is the language button. It never switches anything on.

#include "platform/core/engine.h"

namespace zd {

class can_enable : public Behaviour {
    ZD_COMPONENT(can_enable, Behaviour)
public:
    static void describe(Describe<can_enable>& d) {
        d.ZD_FIELD(can_show_without_date)
            .ZD_FIELD(is_language_changer_button);
    }

    bool can_show_without_date = false;
    bool is_language_changer_button = false;

    void on_enable() override { hide_while_gated(); }
    void start() override { hide_while_gated(); }

private:
    void hide_while_gated();
};

}  // namespace zd
