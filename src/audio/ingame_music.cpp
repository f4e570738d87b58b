/*
 * Starts the source's current clip and later swaps it for clip2, with flag_alarm as the latch.
 */
#include "audio/ingame_music.h"

namespace zd {

void ingame_music::describe(Describe<ingame_music>& d) {
    d.ZD_FIELD(clip2)
        .ZD_FIELD(flag_alarm)
        .ZD_OP(change_music);
}

void ingame_music::start() {
    if (auto* source = object().get_component<AudioSource>()) source->play();
}

void ingame_music::change_music() {
    auto* source = object().get_component<AudioSource>();
    // Without a source the flag stays false, so a later call can still switch.
    if (flag_alarm || !source) return;
    source->stop();
    source->set_clip(clip2);
    source->play();
    flag_alarm = true;
}

}  // namespace zd
