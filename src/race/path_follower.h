#pragma once
// A car that glides from point to point of a fixed path, over and over, pausing one frame at
// each point it reaches.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class Custom_AI_Car : public Behaviour {
    ZD_COMPONENT(Custom_AI_Car, Behaviour)
public:
    static void describe(Describe<Custom_AI_Car>& d);

    static constexpr float kArrivalDistance = 1;

    std::vector<Ref<Object>> points;
    int index = 0;
    float speed = 5;  // units per second, also the turning rate
    bool can_run = false;

    void update() override;

private:
    Sequence next_point();
};

}  // namespace zd
