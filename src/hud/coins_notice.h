#pragma once
// The not-enough-coins notice. Closing it brings the game back to normal speed, lets a revive
// timer it paused run on (in the race scene), and shows again the panel it was opened over.

#include "platform/core/engine.h"

namespace zd {

class CoinsNotice : public Behaviour {
    ZD_COMPONENT(CoinsNotice, Behaviour)
public:
    static void describe(Describe<CoinsNotice>& d);

    Ref<Object> opened_over;  // the panel to show again, when one was recorded

    void close_notice();
};

}  // namespace zd
