/*
 * Copies one saved volume, chosen by isMusic, into GameManager1's run-wide value and the object's
 * own source, again each frame while the settings panel is shown.
 */
#include "audio/audio_volume.h"

#include "audio/audio_change.h"
#include "common/prefs.h"

namespace zd {

void AudioVolume::describe(Describe<AudioVolume>& d) {
    d.ZD_FIELD(isMusic).ZD_OP(update_value);
}

void AudioVolume::update_value() {
    auto& run = engine().run_wide<GameManager1>();
    const float value =
        prefs::get_float(engine(), isMusic ? saved::music_value : saved::sound_value);
    (isMusic ? run.music_volume : run.sound_volume) = value;
    // The run-wide value is already stored, so an object without a source still updates it.
    if (AudioSource* source = object().get_component<AudioSource>()) {
        source->set_volume(value);
        source->set_mute(value <= 0);
    }
}

void AudioVolume::late_update() {
    if (engine().run_wide<audioChange>().settingpanelStatus) update_value();
}

}  // namespace zd
