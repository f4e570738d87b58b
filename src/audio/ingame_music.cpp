/*
 * Drives the audio source on its own object: start plays what the source holds, and change_music
 * swaps in clip2 and sets flag_alarm, which a call without a source leaves unset.
 */
#include "audio/ingame_music.h"

namespace zd {

void ingame_music::describe(Describe<ingame_music>& d) {
    d.field("clip2", &ingame_music::clip2)
        .field("flag_alarm", &ingame_music::flag_alarm)
        .op("change_music", &ingame_music::change_music);
}

void ingame_music::start() {
    if (auto* source = object().get_component<AudioSource>()) source->play();
}

void ingame_music::change_music() {
    auto* source = object().get_component<AudioSource>();
    if (flag_alarm || !source) return;
    source->stop();
    source->set_clip(clip2);
    source->play();
    flag_alarm = true;
}

}  // namespace zd
