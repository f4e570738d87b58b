#pragma once
// Slides: the object starts quickSlideDistance away along its own axes and eases back to its
// rest position.
//
// curveMove rests where it was created. It holds still while a house-ad interstitial is on
// screen or its rate-us panel is showing, and at progress 0.4 shows its follow-up objects and,
// when asked to, tells the race HUD that its success effect has completed.
// curve_move_disable rests where each activation finds it, and switches its object off once
// the slide is complete or it stands at rest.

#include "presentation/transition.h"

namespace zd::presentation {

class curveMove : public ChainedTransition {
    ZD_COMPONENT(curveMove, ChainedTransition)
public:
    static void describe(Describe<curveMove>& d);

    Vec3 quickSlideDistance{-200, 0, 0};
    Vec3 targetToReach{0};
    Ref<Object> rateUs;
    bool effect_completed_msg = false;

    void awake() override;
    void update() override;

protected:
    PausedStep paused_step() const override { return {0.1f, 0.025f, false}; }
    void set_up() override;
    void blend(float factor) override;

private:
    bool held() const;
};

class curve_move_disable : public Transition {
    ZD_COMPONENT(curve_move_disable, Transition)
public:
    static void describe(Describe<curve_move_disable>& d);

    Vec3 quickSlideDistance{-200, 0, 0};
    Vec3 targetToReach{0};

    void update() override;

protected:
    PausedStep paused_step() const override { return {0.1f, 0.025f, false}; }
    void set_up() override;
    void blend(float factor) override;
};

}  // namespace zd::presentation
