/*
 * Implements two fades as hooks of the shared transition code. set_up finds the picture, records
 * its colour, derives the target and may write the starting alpha; blend then moves the colour
 * toward that target by the factor it is given. An object without the expected picture is
 * tolerated in both steps.
 */
#include "presentation/curve_fadeout.h"

namespace zd::presentation {
namespace {

Color with_alpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Blends from the present colour, not the initial one, so successive steps build on each other.
void fade_toward(Graphic* picture, Color target, float factor) {
    if (picture) picture->color = blend_toward(picture->color, target, factor);
}

}  // namespace

void curve_fadeout::describe(Describe<curve_fadeout>& d) {
    d.ZD_FIELD(this_image)
        .ZD_FIELD(initial_color)
        .ZD_FIELD(target_color);
}

void curve_fadeout::set_up() {
    this_image = ref(object().get_component<RawImage>());
    RawImage* picture = this_image.get();
    if (!picture) return;
    // Recorded before the alpha is lowered below, so initial_color holds the picture's alpha as it
    // was found.
    initial_color = picture->color;
    target_color = with_alpha(initial_color, 1);
    if (!QuickSlideOnActivate) return;
    picture->color.a = first_time ? 0.5f : 0.0f;
    incrementStep = 0;
}

void curve_fadeout::blend(float factor) {
    fade_toward(this_image.get(), target_color, factor);
}

void curve_fadeout_image::describe(Describe<curve_fadeout_image>& d) {
    d.ZD_FIELD(this_image)
        .ZD_FIELD(initial_color)
        .ZD_FIELD(target_color)
        .ZD_FIELD(initial_offset)
        .ZD_FIELD(final_offset)
        .ZD_FIELD(should_disable);
}

void curve_fadeout_image::update() {
    if (!complete()) {
        advance();
        return;
    }
    if (should_disable) object().set_active(false);
    // Reached even when the object was just switched off, so follow-ups still appear.
    show_follow_ups();
}

void curve_fadeout_image::set_up() {
    // The first activation leaves the follow-ups as they are.
    if (!first_time) hide_follow_ups();
    this_image = ref(object().get_component<Image>());
    Image* picture = this_image.get();
    if (!picture) return;
    initial_color = picture->color;
    target_color = with_alpha(initial_color, final_offset);
    // Without the quick slide, neither alpha nor progress is reset.
    if (!QuickSlideOnActivate) return;
    picture->color.a = initial_offset;
    incrementStep = 0;
}

void curve_fadeout_image::blend(float factor) {
    fade_toward(this_image.get(), target_color, factor);
}

}  // namespace zd::presentation
