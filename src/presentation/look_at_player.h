#pragma once
// Keeps its object turned toward the object tagged "Player" (looked up at start, and again
// while there is none, as between a lost car and its revive): each frame it closes a tenth of
// the remaining turn, so the turn rate follows the frame rate. Without a player there is
// nothing to look at and the object stays as it is.

#include "platform/core/engine.h"

namespace zd::presentation {

class look_at_player : public Behaviour {
    ZD_COMPONENT(look_at_player, Behaviour)
public:
    static void describe(Describe<look_at_player>& d);

    Ref<Object> player;

    void start() override;
    void update() override;
};

}  // namespace zd::presentation
