/*
 * Drives a pop-up's scale and ties its sound, end effect and follow-up objects to progress. set_up
 * hides the follow-ups and, with QuickSlideOnActivate, rewinds the scale and progress and may
 * start the sound. Subclasses supply the follow-up threshold and the sound step, which must change
 * a flag that update tests, or it would run again on the next update.
 */
#include "presentation/popup_scaling.h"

#include "audio/audio_volume.h"

namespace zd::presentation {
namespace {
constexpr float kSoundStepAt = 0.3f;
const Quat kNoRotation{1, 0, 0, 0};
}  // namespace

void PopupTransition::describe(Describe<PopupTransition>& d) {
    d.ZD_FIELD(initial_scale_factor)
        .ZD_FIELD(final_scale_factor)
        .ZD_FIELD(is_sound_depended)
        .ZD_FIELD(hit_sound)
        .ZD_FIELD(sound_player)
        .ZD_FIELD(sound_time)
        .ZD_FIELD(sound_end_effect);
}

void PopupTransition::update() {
    if (is_sound_depended && incrementStep >= kSoundStepAt && !once) sound_step();
    // Tested before advance, so a threshold crossed by this frame's advance takes effect on the
    // next update.
    if (incrementStep >= follow_up_at()) show_follow_ups();
    advance();
}

void PopupTransition::set_up() {
    hide_follow_ups();
    if (!QuickSlideOnActivate) return;
    object().set_local_scale(Vec3(initial_scale_factor));
    incrementStep = 0;
    // With sound off, sound_time is not refreshed: a value from an earlier opening still sets the
    // pace, and 0 falls back to the base pace.
    if (is_sound_depended && !sound_is_off(engine())) play_opening_sound();
}

void PopupTransition::blend(float factor) {
    object().set_local_scale(
        blend_toward(object().local_scale(), Vec3(final_scale_factor), factor));
}

// A frame time of 0.02 with a 2 s sound gives 0.01, about 100 frames from 0 to 1.
float PopupTransition::regular_increment() const {
    // Without a sound length (never heard, or a clip of no length) the pop-up keeps its own
    // pace instead of finishing at once, or never while paused.
    if (is_sound_depended && sound_time > 0) return frame_time() / sound_time;
    return Transition::regular_increment();
}

void PopupTransition::play_opening_sound() {
    sound_player = ref(object().get_component<AudioSource>());
    if (AudioSource* source = sound_player.get()) source->play_one_shot(hit_sound, 1);
    // Taken even when no AudioSource was found, so the pace follows the clip though nothing is
    // heard.
    sound_time = hit_sound ? static_cast<float>(hit_sound->length_seconds()) : 0;
}

void PopupTransition::drop_end_effect(Vec3 position) {
    if (sound_end_effect) engine().instantiate(sound_end_effect, position, kNoRotation);
}

void popup_scaling::describe(Describe<popup_scaling>& d) {
    d.ZD_FIELD(instantiate_z_pos);
}

void popup_scaling::sound_step() {
    AudioSource* source = sound_player.get();
    if (source && !sound_is_off(engine())) source->play_one_shot(hit_sound, 1);
    const Vec3 at = object().position();
    drop_end_effect({at.x, at.y, instantiate_z_pos});
    // Besides preventing a repeat, this puts the rest of the opening on the base pace.
    is_sound_depended = false;
}

void popup_scaling_disable::describe(Describe<popup_scaling_disable>& d) {
    d.ZD_FIELD(instantiate_x_pos)
        .ZD_FIELD(instantiate_y_pos)
        .ZD_FIELD(instantiate_z_pos);
}

void popup_scaling_disable::sound_step() {
    // Stops a repeat while is_sound_depended stays set, so the sound's length keeps setting the
    // pace.
    once = true;
    drop_end_effect({instantiate_x_pos, instantiate_y_pos, instantiate_z_pos});
}

}  // namespace zd::presentation
