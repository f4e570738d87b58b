#pragma once
// The scene's music: plays its audio source's clip when it starts and can switch, once, to
// the alarm track.

#include "platform/audio/audio_source.h"

namespace zd {

class ingame_music : public Behaviour {
    ZD_COMPONENT(ingame_music, Behaviour)
public:
    static void describe(Describe<ingame_music>& d);

    ClipAsset clip2;  // the alarm track
    bool flag_alarm = false;

    void start() override;
    void change_music();
};

}  // namespace zd
