/*
 * The saved float is the source for both the slider and the volume: a subclass's setting() names
 * key, range and optional volume, and each path ends in set_value(), which copies the stored
 * number outwards.
 */
#include "menus/value_sliders.h"

#include <algorithm>

#include "common/prefs.h"
#include "platform/ui/slider.h"
#include "race/game_manager.h"

namespace zd {

void SavedValueSlider::describe(Describe<SavedValueSlider>& d) {
    d.ZD_FIELD(sen_slider)
        .ZD_OP(set_value)
        .ZD_OP(on_slider_change);
}

void SavedValueSlider::set_value() {
    const Setting s = setting();
    // A key not saved yet starts at 0.5, which lies inside all three ranges below.
    prefs::set_float_if_absent(engine(), s.key, 0.5f);
    const float value = prefs::get_float(engine(), s.key);
    // Showing the value must not come back as a change of the player's.
    if (Slider* slider = sen_slider.get()) slider->set_value_without_notify(value);
    if (s.volume) *s.volume = value;
}

void SavedValueSlider::on_slider_change() {
    const Setting s = setting();
    // A sensitivity slider at 0.05 stores 0.1, and the set_value() after it moves the slider to
    // 0.1 as well.
    if (Slider* slider = sen_slider.get())
        prefs::set_float(engine(), s.key, std::clamp(slider->value(), s.min, s.max));
    set_value();
}

SavedValueSlider::Setting sensitivity_value::setting() const {
    return {"sen_value", 0.1f, 1.0f, nullptr};
}

SavedValueSlider::Setting music_senstivity_value::setting() const {
    return {"music_value", 0.0f, 1.0f, &engine().run_wide<GameManager1>().music_volume};
}

SavedValueSlider::Setting sound_senstivity_value::setting() const {
    return {"sound_value", 0.0f, 1.0f, &engine().run_wide<GameManager1>().sound_volume};
}

}  // namespace zd
