/*
 * Plays a fixed clip for each button message. start takes the source from the same object, the
 * public methods bound in describe each pass their own clip to play, and play makes a one-shot at
 * full scale, which stays silent when the source is missing.
 */
#include "audio/play_btn_sound.h"

#include "audio/clip_play.h"

namespace zd {

void play_btn_Sound::describe(Describe<play_btn_Sound>& d) {
    d.field("asource", &play_btn_Sound::asource)
        .field("btn_click", &play_btn_Sound::btn_click)
        .field("Purchase_click", &play_btn_Sound::Purchase_click)
        .field("start_Sound", &play_btn_Sound::start_Sound)
        .field("career_Sound", &play_btn_Sound::career_Sound)
        .field("back_Sound", &play_btn_Sound::back_Sound)
        .field("whoosh_Sound", &play_btn_Sound::whoosh_Sound)
        .op("Click", &play_btn_Sound::Click)
        .op("Purchase_Click", &play_btn_Sound::Purchase_Click)
        .op("Start_Game", &play_btn_Sound::Start_Game)
        .op("Career", &play_btn_Sound::Career)
        .op("Back", &play_btn_Sound::Back)
        .op("Whoosh", &play_btn_Sound::Whoosh);
}

void play_btn_Sound::play(const ClipAsset& clip) {
    one_shot(asource, clip, 1);
}

}  // namespace zd
