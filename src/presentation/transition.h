#pragma once
// The transition family: each member drives one value (a scale, a position or a colour) from a
// start value toward a target along a designer curve, goes on while the game is paused, and
// may switch on follow-up objects once it is far enough along, so that panels build up in a
// chain.
//
// A run begins with each activation (the start step sets up the first one, on_enable every
// later one) and is complete at incrementStep >= 1. Each frame before completion:
//   paused step   at a time scale at or below the member's pause threshold, progress gains
//                 the paused increment and the value is blended by the paused factor;
//   regular step  the value is blended by curve(progress), then progress gains
//                 speed x frame time.
// Blending by f moves the value the fraction f of its remaining way to the target, so the
// motion eases in. A pause panel's frame time is 0, so there only the paused step advances
// and the transition completes in a fixed number of frames.

#include <vector>

#include "platform/anim/curve.h"
#include "platform/core/engine.h"

namespace zd::presentation {

class Transition : public Behaviour {
    ZD_COMPONENT(Transition, Behaviour)
public:
    static void describe(Describe<Transition>& d);

    AnimationCurve curve;
    float speed = 1;
    float incrementStep = 0;  // progress s
    bool QuickSlideOnActivate = true;
    bool first_time = true;

    bool complete() const { return incrementStep >= 1; }

    void start() override;
    void on_enable() override;

protected:
    struct PausedStep {
        float threshold;  // time scales at or below this count as paused
        float increment;  // progress per paused frame
        bool by_curve;    // blend by curve(s) when paused, else by s itself
    };

    virtual PausedStep paused_step() const = 0;
    // Puts the value at its start for a new run.
    virtual void set_up() = 0;
    virtual void blend(float factor) = 0;
    // Progress of the regular step this frame.
    virtual float regular_increment() const;

    // One frame of progress; nothing once complete.
    void advance();
    float frame_time() const { return engine().time().delta_time; }
};

// A transition with follow-up objects: hidden when a run begins, shown once per run.
class ChainedTransition : public Transition {
    ZD_COMPONENT(ChainedTransition, Transition)
public:
    static void describe(Describe<ChainedTransition>& d);

    std::vector<Ref<Object>> next_obj;
    bool once = false;  // the follow-up objects have been shown in this run

protected:
    void hide_follow_ups();
    // Shows the follow-up objects, in order, unless this run has shown them; true if it did.
    bool show_follow_ups();
};

Vec3 blend_toward(Vec3 value, Vec3 target, float factor);
Color blend_toward(Color value, Color target, float factor);
void set_all_active(const std::vector<Ref<Object>>& objects, bool active);

}  // namespace zd::presentation
