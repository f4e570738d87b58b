/*
 * Publishes the button clips and operations by name, and plays each clip as a one-shot at scale 1
 * through the one source that start has to find first.
 */
#include "audio/play_btn_sound.h"

#include "audio/clip_play.h"

namespace zd {

void play_btn_Sound::describe(Describe<play_btn_Sound>& d) {
    d.ZD_FIELD(asource)
        .ZD_FIELD(btn_click)
        .ZD_FIELD(Purchase_click)
        .ZD_FIELD(start_Sound)
        .ZD_FIELD(career_Sound)
        .ZD_FIELD(back_Sound)
        .ZD_FIELD(whoosh_Sound)
        .ZD_OP(Click)
        .ZD_OP(Purchase_Click)
        .ZD_OP(Start_Game)
        .ZD_OP(Career)
        .ZD_OP(Back)
        .ZD_OP(Whoosh);
}

void play_btn_Sound::play(const ClipAsset& clip) {
    one_shot(asource, clip, 1);
}

}  // namespace zd
