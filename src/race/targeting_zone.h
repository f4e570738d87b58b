#pragma once
// The zone around the player's car inside which its automatic gun fires at the main opponent.

#include "platform/core/engine.h"

namespace zd {

class checkAI : public Behaviour {
    ZD_COMPONENT(checkAI, Behaviour)
public:
    static void describe(Describe<checkAI>& d);

    Ref<Object> playerWeapon;

    void on_trigger_stay(const Contact& contact) override;

private:
    Value target_;  // the aim sent to the gun, kept so that aiming allocates nothing
};

}  // namespace zd
