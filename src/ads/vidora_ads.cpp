/*
 * Connects the ad manager to the ad network service. awake() completes the identifiers,
 * InitializeVidoraAds() registers this component as listener and starts the network, and a
 * finished ad is passed to the AdManager on the same object. The identifiers must be filled before
 * initialisation. Without a network no placement is ready and showing one does nothing.
 */
#include "ads/vidora_ads.h"

#include <iterator>

#include "ads/ad_manager.h"
#include "ads/ads_platform.h"
#include "platform/adnet/ad_network_settings.h"
#include "platform/base/log.h"
#include "platform/services/settings.h"

namespace zd {

void VidoraAds::describe(Describe<VidoraAds>& d) {
    d.ZD_FIELD(GameId)
        .ZD_FIELD(InitPlacementId_MainMenu)
        .ZD_FIELD(InitPlacementId_LevelStart)
        .ZD_FIELD(InitPlacementId_GameEnd)
        .ZD_FIELD(RewardVideoPlacementId_LevelEnd)
        .ZD_FIELD(RewardVideoPlacementId_NotEnoughCoins)
        .ZD_FIELD(TestingMode)
        .ZD_OP(InitializeVidoraAds)
        .ZD_OP(IsPlacementReady)
        .ZD_OP(ShowPlacement);
}

void VidoraAds::awake() {
    std::string* placements[] = {&InitPlacementId_MainMenu, &InitPlacementId_LevelStart,
                                 &InitPlacementId_GameEnd, &RewardVideoPlacementId_LevelEnd,
                                 &RewardVideoPlacementId_NotEnoughCoins};
    // Entries are paired with kAdPlacementSettings by index. This checks the lengths only, so a
    // changed order would still compile and fill the wrong placement.
    static_assert(std::size(placements) == std::size(kAdPlacementSettings));
    // Settings fill only what the scene data left empty.
    if (GameId.empty()) GameId = ads::setting(engine(), "ad_game_id");
    for (std::size_t i = 0; i < std::size(placements); ++i)
        if (placements[i]->empty())
            *placements[i] = ads::setting(engine(), kAdPlacementSettings[i]);
}

void VidoraAds::InitializeVidoraAds() {
    const auto* settings = engine().service<Settings>();
    // Either source is enough for test mode, and the result replaces the value in the scene data.
    TestingMode = ads::dev_build(engine()) || (settings && settings->get_bool("ad_test_mode"));
    AdNetwork* net = network();
    if (!net) {
        log_debug("video ads: no ad network in this run");
        return;
    }
    // Registered before initialising, so a report made during start-up already has a receiver.
    net->set_listener(this);
    net->initialize(GameId, TestingMode);
}

bool VidoraAds::IsPlacementReady(std::string placement) {
    AdNetwork* net = network();
    return net && net->is_ready(placement);
}

void VidoraAds::ShowPlacement(std::string placement) {
    if (AdNetwork* net = network()) net->show(placement);
}

void VidoraAds::on_ad_finish(const std::string&, AdResult result) {
    if (auto* manager = object().get_component<AdManager>()) manager->video_finished(result);
}

void VidoraAds::on_destroy() {
    AdNetwork* net = network();
    // Clears the listener only if it is still this component, so one registered later is kept;
    // without this the network would hold a dangling pointer.
    if (net && net->listener() == this) net->set_listener(nullptr);
}

AdNetwork* VidoraAds::network() const {
    return engine().service<AdNetwork>();
}

}  // namespace zd
