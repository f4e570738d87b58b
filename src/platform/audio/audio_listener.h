#pragma once
// The ears of a scene, usually on the main camera: its volume is the master volume over every
// source. One per scene; with none active, everything plays at full master volume.

#include "platform/core/engine.h"

namespace zd {

class AudioListener : public Behaviour {
    ZD_COMPONENT(AudioListener, Behaviour)
public:
    static void describe(Describe<AudioListener>& d) { d.ZD_FIELD(volume); }

    float volume = 1;  // 0..1

    void on_enable() override;
    void on_disable() override;
};

}  // namespace zd
