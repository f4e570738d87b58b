/*
 * Supplies the picture-specific parts of two fades: set_up records the picture's colour and
 * derives the goal from it, and blend moves the colour toward that goal by the factor given. The
 * inherited incrementStep holds the progress, which set_up zeroes when the fade is to restart.
 */
#include "presentation/curve_fadeout.h"

namespace zd::presentation {
namespace {

Color with_alpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

void fade_toward(Graphic* picture, Color target, float factor) {
    // A missing picture is ignored, so blending on an object without one does nothing.
    if (picture) picture->color = blend_toward(picture->color, target, factor);
}

}  // namespace

void curve_fadeout::describe(Describe<curve_fadeout>& d) {
    d.field("this_image", &curve_fadeout::this_image)
        .field("initial_color", &curve_fadeout::initial_color)
        .field("target_color", &curve_fadeout::target_color);
}

void curve_fadeout::set_up() {
    this_image = ref(object().get_component<RawImage>());
    RawImage* picture = this_image.get();
    if (!picture) return;
    // The colour must be read before the start alpha is written below. The goal keeps its red,
    // green and blue and replaces only alpha.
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
    d.field("this_image", &curve_fadeout_image::this_image)
        .field("initial_color", &curve_fadeout_image::initial_color)
        .field("target_color", &curve_fadeout_image::target_color)
        .field("initial_offset", &curve_fadeout_image::initial_offset)
        .field("final_offset", &curve_fadeout_image::final_offset)
        .field("should_disable", &curve_fadeout_image::should_disable);
}

void curve_fadeout_image::update() {
    if (!complete()) {
        advance();
        return;
    }
    // Switching the object off does not leave this function, so the follow-ups are still shown
    // afterwards.
    if (should_disable) object().set_active(false);
    show_follow_ups();
}

void curve_fadeout_image::set_up() {
    if (!first_time) hide_follow_ups();
    this_image = ref(object().get_component<Image>());
    Image* picture = this_image.get();
    if (!picture) return;
    initial_color = picture->color;
    target_color = with_alpha(initial_color, final_offset);
    // Without QuickSlideOnActivate the goal is refreshed, but alpha and progress stay as they
    // were.
    if (!QuickSlideOnActivate) return;
    picture->color.a = initial_offset;
    incrementStep = 0;
}

void curve_fadeout_image::blend(float factor) {
    fade_toward(this_image.get(), target_color, factor);
}

}  // namespace zd::presentation
