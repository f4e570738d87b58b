#pragma once
// Button sounds of the menus and the race HUD, on the main camera's object. Buttons call it
// directly or send "Click" to that object. It has no gate of its own: the volume component
// beside it mutes its source when the sound setting is off.

#include "platform/audio/audio_source.h"

namespace zd {

class play_btn_Sound : public Behaviour {
    ZD_COMPONENT(play_btn_Sound, Behaviour)
public:
    static void describe(Describe<play_btn_Sound>& d);

    Ref<AudioSource> asource;  // the source on the same object, taken at start
    ClipAsset btn_click;
    ClipAsset Purchase_click;
    ClipAsset start_Sound;
    ClipAsset career_Sound;
    ClipAsset back_Sound;
    ClipAsset whoosh_Sound;

    void start() override { asource = ref(object().get_component<AudioSource>()); }

    void Click() { play(btn_click); }
    void Purchase_Click() { play(Purchase_click); }
    void Start_Game() { play(start_Sound); }
    void Career() { play(career_Sound); }
    void Back() { play(back_Sound); }
    void Whoosh() { play(whoosh_Sound); }

private:
    void play(const ClipAsset& clip);
};

}  // namespace zd
