#pragma once
// The volume component: puts the saved music or sound setting on its object's audio source
// and keeps the run-wide volumes of GameManager1 in step with what it applied.

#include "platform/audio/audio_source.h"
#include "race/game_manager.h"

namespace zd {

// Sounds obey the sound setting: at 0 or below the game's effect sounds are skipped.
inline bool sound_is_off(const Engine& engine) {
    return engine.run_wide<GameManager1>().sound_volume <= 0;
}

class AudioVolume : public Behaviour {
    ZD_COMPONENT(AudioVolume, Behaviour)
public:
    static void describe(Describe<AudioVolume>& d);

    bool isMusic = false;  // follows "music_value" when set, "sound_value" otherwise

    // Reads the saved value and applies it: volume, mute at 0 or below, and the run-wide value.
    void update_value();

    void awake() override { update_value(); }
    void on_enable() override { update_value(); }
    // After every other per-frame step, so a slider moved this frame is heard this frame.
    void late_update() override;
};

}  // namespace zd
