#pragma once
// The game holds still while a full-screen ad is up (the network's video or the house
// interstitial): time stops and every sound is held, as the pause menu does, and both come
// back as they were when the ad closes. A race's revive offer therefore keeps its seconds
// while its video plays. On the ads object, so it lives for the whole run.

#include "platform/core/engine.h"
#include "platform/core/time_stop.h"

namespace zd {

class FullScreenAdPause : public Behaviour {
    ZD_COMPONENT(FullScreenAdPause, Behaviour)
public:
    static void describe(Describe<FullScreenAdPause>&) {}

    // Also asked by the ad manager (no interstitial over another ad) and the window's keys.
    static bool ad_on_screen(const Engine& engine);

    void late_update() override;
    void on_disable() override { give_back(); }

private:
    void give_back();
    TimeStop time_stop_;
};

}  // namespace zd
