#pragma once
// The single place that turns the game's ad requests into something on screen: it picks the
// provider of each interstitial (a network video, or the game's own cross-promotion
// interstitial), applies the reachability and release-date gates, raises the banner events the
// house-ad views answer, and hands a finished rewarded video back to the button that asked.
// It sits on the ads object next to VidoraAds, Ads_Count_Analytics and Get_Data_From_Server.

#include <string>
#include <vector>

#include "common/ports/ad_placements.h"
#include "platform/adnet/ad_result.h"
#include "platform/core/engine.h"

namespace zd {

class VidoraAds;

class AdManager : public Behaviour, public AdPlacements {
    ZD_COMPONENT(AdManager, Behaviour)
public:
    static void describe(Describe<AdManager>& d);

    // Provider lists: "Vidora" is the video-ad network, any other token the cross-promotion
    // interstitial. Fixed when the component is created.
    std::vector<std::string> MainMenuInitPriority;
    std::vector<std::string> LevelLoadInitPriority;
    std::vector<std::string> LevelEndInitPriority;
    std::vector<std::string> PauseInitPriority;
    // The reward button whose rewarded video is playing, or none.
    Ref<Object> DoubleCoinsButtonObj;

    // Class-wide: the house-ad views answer them while they are active.
    struct RunWide {  // one set per run: engine().run_wide<AdManager>()
        Event<> On_Show_Custom_Interstitial;
        Event<> On_Show_Custom_Banner;
        Event<> On_Hide_Custom_Banner;
    };

    void InitializeAds() override;
    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) override;
    void ShowBanner(BANNERTYPE Pr_BannerType) override;
    void HideBanner() override;
    bool IsRewardedVideiLoaded_NotEnoughCoins();
    bool IsRewardedVideiLoaded_Victory();
    void ShowRewardVideoAd_Victory();
    void ShowRewardVideoAd_NotEnoughCoins();
    void show_custom_inst();
    void SHOW_Init();         // test button: the level-end walk without gates
    void SHOW_Banner_Test();  // test button: ShowBanner

    // VidoraAds passes on how a shown video ended.
    void video_finished(AdResult result);

    void awake() override;

private:
    void walk(const std::vector<std::string>& providers, const std::string& placement);
    void show_reward(const std::string& placement);
    bool reward_ready(VidoraAds& vidora, const std::string& placement);
    void count_ad(const char* kind);
    VidoraAds* vidora() const;
};

}  // namespace zd
