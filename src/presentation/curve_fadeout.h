#pragma once
// Fade-ins: the picture on the object fades from a start alpha to its target colour.
//
// curve_fadeout drives a raw image to full opacity, from half opacity on its first activation
// and from fully transparent on every later one. curve_fadeout_image drives an image from
// initial_offset to final_offset; it counts as paused already in slow motion (time scales up
// to 0.9), and once complete it may switch itself off and shows its follow-up objects.

#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "presentation/transition.h"

namespace zd::presentation {

class curve_fadeout : public Transition {
    ZD_COMPONENT(curve_fadeout, Transition)
public:
    static void describe(Describe<curve_fadeout>& d);

    Ref<RawImage> this_image;
    Color initial_color;
    Color target_color;

    void update() override { advance(); }

protected:
    PausedStep paused_step() const override { return {0.1f, 0.03f, false}; }
    void set_up() override;
    void blend(float factor) override;
};

class curve_fadeout_image : public ChainedTransition {
    ZD_COMPONENT(curve_fadeout_image, ChainedTransition)
public:
    static void describe(Describe<curve_fadeout_image>& d);

    Ref<Image> this_image;
    Color initial_color;
    Color target_color;
    float initial_offset = 0.5f;
    float final_offset = 1;
    bool should_disable = false;

    void update() override;

protected:
    PausedStep paused_step() const override { return {0.9f, 0.03f, false}; }
    void set_up() override;
    void blend(float factor) override;
};

}  // namespace zd::presentation
