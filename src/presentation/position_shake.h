#pragma once
// A jitter of position (`test`): Begin shakes the object for _time seconds of scaled time,
// each step at a random point within _distance of where it was created, _delayBetweenShakes
// seconds apart (every frame when 0), then puts it back. A new Begin replaces a running shake.

#include "platform/core/engine.h"

namespace zd::presentation {

class test : public Behaviour {
    ZD_COMPONENT(test, Behaviour)
public:
    static void describe(Describe<test>& d);

    float _time = 0.2f;
    float _distance = 0.1f;
    float _delayBetweenShakes = 0;

    void awake() override { origin_ = object().position(); }
    void Begin();

private:
    Sequence shake();
    Vec3 origin_{0};
};

// A uniformly drawn point inside the ball of `radius` around the origin.
Vec3 random_inside_sphere(Random& random, float radius);

}  // namespace zd::presentation
