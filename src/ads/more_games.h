#pragma once
// Steps through ready-made more-games panels, one per activation, wrapping at the end. Every
// scene begins with the first panel: when the object is created the activation runs first and
// the start then goes back to panel 0.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class more_games : public Behaviour {
    ZD_COMPONENT(more_games, Behaviour)
public:
    static void describe(Describe<more_games>& d) { d.ZD_FIELD(games_panels).ZD_RUN_WIDE(counter); }

    std::vector<Ref<Object>> games_panels;
    struct RunWide {      // one set per run: engine().run_wide<more_games>()
        int counter = 0;  // next panel, for the whole run
    };

    void on_enable() override;
    void start() override;
};

}  // namespace zd
