#pragma once
// The boot scene's timed progress bar: fills over a fixed time with a spinning knob, then lets
// the menu loaded in the background become active.

#include "platform/core/engine.h"

namespace zd {

class Slider;
class preloadingscene;

class fake_loading : public Behaviour {
    ZD_COMPONENT(fake_loading, Behaviour)
public:
    static void describe(Describe<fake_loading>& d);

    Ref<Object> nobe;
    float timeToLoad = 5.0f;  // seconds; once activated, the time elapsed
    Ref<Slider> buttonToLoad;
    bool canRun = true;
    float loadDuration = 0;
    Ref<preloadingscene> preloadingscene_script;

    void on_enable() override;
    void update() override;
    void AssignImage();

private:
    void set_bar(float value);
};

}  // namespace zd
