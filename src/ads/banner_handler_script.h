#pragma once
// Refreshes the cross-promotion banner with a newly chosen game every 59 frames (the first time
// on the 60th) while a race start panel or the loading panel is up. Its panel's owner turns
// `CanDoCHeck` off when the panel's time is over.

#include "common/ports/banner_handler.h"
#include "platform/core/engine.h"

namespace zd {

class custom_banner_timer;

class BannerHandlerScript : public Behaviour, public BannerRefresh {
    ZD_COMPONENT(BannerHandlerScript, Behaviour)
public:
    static void describe(Describe<BannerHandlerScript>& d);

    Ref<custom_banner_timer> banner_script;
    bool CanDoCHeck = true;
    int count = 60;

    void update() override;
    void stop_banner_checks() override { CanDoCHeck = false; }
};

}  // namespace zd
