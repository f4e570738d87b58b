#pragma once
// Pop-ups: a panel or button grows (or shrinks) from one uniform scale to another. In the
// sound-driven mode the pop-up plays its sound as it opens and its progress follows the
// sound's length; at progress 0.3 it drops a copy of its end effect into the scene.
//
// popup_scaling shows its follow-up objects when complete, replays the sound at 0.3 and then
// leaves the sound-driven mode for good. popup_scaling_disable shows them at progress 0.5; its
// 0.3 step takes this run's follow-up turn, so a sound-driven run shows none.

#include "platform/audio/audio_source.h"
#include "presentation/transition.h"

namespace zd::presentation {

class PopupTransition : public ChainedTransition {
    ZD_COMPONENT(PopupTransition, ChainedTransition)
public:
    static void describe(Describe<PopupTransition>& d);

    float initial_scale_factor = 0;
    float final_scale_factor = 1;
    bool is_sound_depended = false;
    ClipAsset hit_sound;
    Ref<AudioSource> sound_player;
    float sound_time = 0;  // seconds of hit_sound, taken when it last played
    TemplateRef sound_end_effect;

    void update() override;

protected:
    PausedStep paused_step() const override { return {0.1f, 0.03f, true}; }
    void set_up() override;
    void blend(float factor) override;
    float regular_increment() const override;

    virtual float follow_up_at() const = 0;
    // What the sound-driven mode does once progress passes 0.3.
    virtual void sound_step() = 0;
    void drop_end_effect(Vec3 position);

private:
    void play_opening_sound();
};

class popup_scaling : public PopupTransition {
    ZD_COMPONENT(popup_scaling, PopupTransition)
public:
    static void describe(Describe<popup_scaling>& d);
    float instantiate_z_pos = -22;

protected:
    float follow_up_at() const override { return 1; }
    void sound_step() override;
};

class popup_scaling_disable : public PopupTransition {
    ZD_COMPONENT(popup_scaling_disable, PopupTransition)
public:
    static void describe(Describe<popup_scaling_disable>& d);
    float instantiate_x_pos = -22;
    float instantiate_y_pos = -22;
    float instantiate_z_pos = -22;

protected:
    float follow_up_at() const override { return 0.5f; }
    void sound_step() override;
};

}  // namespace zd::presentation
