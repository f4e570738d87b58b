#pragma once
// The word over the finish line: it pops up as the car crosses (the finish turns it on) and
// goes once the race's result panel takes the screen.

#include "platform/core/engine.h"

namespace zd {

class FinishBanner : public Behaviour {
    ZD_COMPONENT(FinishBanner, Behaviour)
public:
    static void describe(Describe<FinishBanner>&) {}

    void late_update() override;
};

}  // namespace zd
