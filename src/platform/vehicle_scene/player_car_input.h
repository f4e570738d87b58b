#pragma once
// The player's keyboard and gamepad on the car's vehicle controller. Every on-screen control
// scheme is also drivable this way on a desktop.

#include "platform/core/engine.h"

namespace zd {

class PlayerCarInput : public Behaviour {
    ZD_COMPONENT(PlayerCarInput, Behaviour)
public:
    static void describe(Describe<PlayerCarInput>& d);
    float sensitivity = 1;  // steering scale, from the settings' sensitivity slider
    void fixed_update() override;
};

}  // namespace zd
