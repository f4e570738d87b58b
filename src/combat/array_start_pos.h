#pragma once
// Puts the player object (and, on a fly level, the flying one) at the level's start points.

#include "platform/core/engine.h"

namespace zd {

class array_start_pos : public Behaviour {
    ZD_COMPONENT(array_start_pos, Behaviour)
public:
    static void describe(Describe<array_start_pos>& d);

    Ref<Object> player_start_pos;
    Ref<Object> player_fly_start_pos;
    bool isFlyLevel = true;

    void awake() override;
    void start() override;

private:
    void place_player();
};

}  // namespace zd
