#pragma once
// The level number a level button starts, and the label that shows it.

#include "platform/core/engine.h"

namespace zd {

class Text;

class LevelUnlockedHandler : public Behaviour {
    ZD_COMPONENT(LevelUnlockedHandler, Behaviour)
public:
    static void describe(Describe<LevelUnlockedHandler>& d);

    int MyLevel = 1;
    Ref<Text> MyText;
};

// The shine on the newest open level's button: its image brightens and fades back, in real
// time so it also runs behind a paused game. Disabled, the image is as it was.
class Shine : public Behaviour {
    ZD_COMPONENT(Shine, Behaviour)
public:
    static void describe(Describe<Shine>& d);

    float speed = 0.8f;     // sweeps a second
    float strength = 0.6f;  // how far toward white the image goes at the peak

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    Color base_{};
    bool has_base_ = false;
    double phase_ = 0;
};

}  // namespace zd
