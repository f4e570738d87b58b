#pragma once
// The network's video as the player sees it in a window: a full-screen panel over everything,
// the seconds left, and a skip button once skipping is allowed. It only draws the network's
// state (AdNetwork::video()); the network decides when the video ends. Put it on an object
// that lives for the whole run (the ads object keeps one).

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zd {

class AdNetwork;

class VideoAdOverlay : public Behaviour {
    ZD_COMPONENT(VideoAdOverlay, Behaviour)
public:
    static void describe(Describe<VideoAdOverlay>& d) { d.ZD_OP(skip); }

    static constexpr int kSortingOrder = 1000;  // above every canvas of the game

    void skip();
    void awake() override;
    void late_update() override;

private:
    AdNetwork* network() const;
    void build();

    Ref<Object> panel;
    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Button> skip_button;
};

}  // namespace zd
