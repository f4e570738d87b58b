#pragma once
// The game's wrapper around the video-ad network: the game identifier and the placements
// registered for the game (deployment settings, taken when a field is left empty), the start of
// the network, and the network's listener, which passes each finished video to the AdManager.

#include <string>

#include "platform/adnet/ad_network.h"
#include "platform/core/engine.h"

namespace zd {

class VidoraAds : public Behaviour, public AdListener {
    ZD_COMPONENT(VidoraAds, Behaviour)
public:
    static void describe(Describe<VidoraAds>& d);

    std::string GameId;
    std::string InitPlacementId_MainMenu;               // main-menu interstitial
    std::string InitPlacementId_LevelStart;             // level-start interstitial, also for pause
    std::string InitPlacementId_GameEnd;                // level-end interstitial
    std::string RewardVideoPlacementId_LevelEnd;        // rewarded video of the result panel
    std::string RewardVideoPlacementId_NotEnoughCoins;  // every other rewarded video
    bool TestingMode = false;

    void InitializeVidoraAds();
    bool IsPlacementReady(std::string placement);
    void ShowPlacement(std::string placement);

    // The network's callbacks: ready, error and start are not needed by the game.
    void on_ad_finish(const std::string& placement, AdResult result) override;

    void awake() override;
    void on_destroy() override;

private:
    AdNetwork* network() const;
};

}  // namespace zd
