#pragma once
// The settings sliders: each shows one saved float and stores the player's changes, clamped to
// the key's range. The music and sound sliders also keep the run-wide volumes in step.

#include "platform/core/engine.h"

namespace zd {

class Slider;

class SavedValueSlider : public Behaviour {
    ZD_COMPONENT(SavedValueSlider, Behaviour)
public:
    static void describe(Describe<SavedValueSlider>& d);

    Ref<Slider> sen_slider;

    void set_value();
    void on_slider_change();

    void on_enable() override { set_value(); }
    void start() override { set_value(); }

protected:
    struct Setting {
        const char* key;
        float min;
        float max;
        float* volume;  // the run-wide copy, or null
    };
    virtual Setting setting() const = 0;
};

class sensitivity_value : public SavedValueSlider {
    ZD_COMPONENT(sensitivity_value, SavedValueSlider)
public:
    static void describe(Describe<sensitivity_value>&) {}
    Setting setting() const override;
};

class music_senstivity_value : public SavedValueSlider {
    ZD_COMPONENT(music_senstivity_value, SavedValueSlider)
public:
    static void describe(Describe<music_senstivity_value>&) {}
    Setting setting() const override;
};

class sound_senstivity_value : public SavedValueSlider {
    ZD_COMPONENT(sound_senstivity_value, SavedValueSlider)
public:
    static void describe(Describe<sound_senstivity_value>&) {}
    Setting setting() const override;
};

// The same two sliders under their second names.
class music_value : public music_senstivity_value {
    ZD_COMPONENT(music_value, music_senstivity_value)
public:
    static void describe(Describe<music_value>&) {}
};

class sound_value : public sound_senstivity_value {
    ZD_COMPONENT(sound_value, sound_senstivity_value)
public:
    static void describe(Describe<sound_value>&) {}
};

}  // namespace zd
