#include "ads/full_screen_ad_pause.h"

#include "ads/custom_interstitial.h"
#include "platform/adnet/ad_network.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/raw_image.h"

namespace zd {

bool FullScreenAdPause::ad_on_screen(const Engine& engine) {
    if (const AdNetwork* net = engine.service<AdNetwork>(); net && net->video()) return true;
    const auto* house = engine.find_object_of_type<Custom_Interstitial>();
    const RawImage* picture = house ? house->inst_bg.get() : nullptr;
    return picture && picture->object().active_in_hierarchy();
}

// After every frame's hooks, so that a scale set while the ad is up (the level end's) is the
// one given back.
void FullScreenAdPause::late_update() {
    if (!ad_on_screen(engine())) {
        give_back();
        return;
    }
    time_stop_.stop(engine().time());
    if (AudioSystem* audio = AudioSystem::of(engine())) audio->mixer().set_pause_all(true);
}

void FullScreenAdPause::give_back() {
    if (!time_stop_.stopped()) return;
    time_stop_.restore(engine().time());
    if (AudioSystem* audio = AudioSystem::of(engine())) audio->mixer().set_pause_all(false);
}

}  // namespace zd
