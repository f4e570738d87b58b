/*
 * Chooses which advertisement to show and hands out the reward for a watched video. Interstitial
 * requests pass a few gates, then walk an ordered provider list that ends in a network video or
 * the cross-promotion one; banners and cross-promotion are raised as events on the run-wide
 * AdManager state, for listeners to draw. For a reward, DoubleCoinsButtonObj must hold the waiting
 * button before the video is shown, and video_finished later settles it.
 */
#include "ads/ad_manager.h"

#include "ads/ads_count_analytics.h"
#include "ads/ads_platform.h"
#include "ads/full_screen_ad_pause.h"
#include "ads/release_gate.h"
#include "ads/reward_video_interface.h"
#include "ads/vidora_ads.h"

namespace zd {

void AdManager::describe(Describe<AdManager>& d) {
    d.ZD_FIELD(MainMenuInitPriority)
        .ZD_FIELD(LevelLoadInitPriority)
        .ZD_FIELD(LevelEndInitPriority)
        .ZD_FIELD(PauseInitPriority)
        .ZD_FIELD(DoubleCoinsButtonObj)
        .ZD_OP(InitializeAds)
        .ZD_OP(ShowInterstitial)
        .ZD_OP(ShowBanner)
        .ZD_OP(HideBanner)
        .ZD_OP(IsRewardedVideiLoaded_NotEnoughCoins)
        .ZD_OP(IsRewardedVideiLoaded_Victory)
        .ZD_OP(ShowRewardVideoAd_Victory)
        .ZD_OP(ShowRewardVideoAd_NotEnoughCoins)
        .op("show_custom_inst", &AdManager::show_custom_inst)
        .ZD_OP(SHOW_Init)
        .ZD_OP(SHOW_Banner_Test);
}

// The order is the preference: walk tries the first name and moves on only when a Vidora video is
// not ready.
void AdManager::awake() {
    MainMenuInitPriority = {"Vidora", "Server"};
    LevelLoadInitPriority = {"Admob", "Server"};
    LevelEndInitPriority = {"Vidora", "Server"};
    PauseInitPriority = {"Vidora", "Server"};
}

void AdManager::InitializeAds() {
    if (VidoraAds* v = vidora()) v->InitializeVidoraAds();
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE type, bool DateChecker) {
    if (!ads::reachable(engine())) return;
    // Never one ad over another (a revive or doubling video, a house interstitial).
    if (FullScreenAdPause::ad_on_screen(engine())) return;
    // With DateChecker set, the request also needs dev_release; without it that flag is not
    // consulted.
    if (DateChecker && !engine().run_wide<read_date>().dev_release) return;
    VidoraAds* v = vidora();
    // Takes a pointer to the id member, so the missing-component check is written once; without a
    // VidoraAds the id is empty and walk skips the Vidora entry anyway.
    auto placement = [v](std::string VidoraAds::*id) { return v ? v->*id : std::string(); };
    switch (type) {
        case INTERSTITIALTYPE::SettingsInterstitial:
        case INTERSTITIALTYPE::ExitInterstitial:
            walk(MainMenuInitPriority, placement(&VidoraAds::InitPlacementId_MainMenu));
            break;
        case INTERSTITIALTYPE::LevelStartInterstitial:
            walk(LevelLoadInitPriority, placement(&VidoraAds::InitPlacementId_LevelStart));
            break;
        case INTERSTITIALTYPE::PauseInterstitial:  // there is no pause placement of its own
            walk(PauseInitPriority, placement(&VidoraAds::InitPlacementId_LevelStart));
            break;
        case INTERSTITIALTYPE::LevelEndInterstitial:
            walk(LevelEndInitPriority, placement(&VidoraAds::InitPlacementId_GameEnd));
            break;
        default:
            show_custom_inst();
    }
}

// Entries in order: a ready network video is shown and counted; any other provider is the
// cross-promotion interstitial. A walk never shows two ads.
void AdManager::walk(const std::vector<std::string>& providers, const std::string& placement) {
    // With {"Vidora", "Server"} and no video ready, the loop passes the first entry and "Server"
    // raises the cross-promotion. With {"Admob", "Server"} the first entry raises it at once and
    // the placement is not looked at. An empty list shows nothing.
    for (const auto& provider : providers) {
        if (provider != "Vidora") {
            show_custom_inst();
            return;
        }
        VidoraAds* v = vidora();
        if (v && v->IsPlacementReady(placement)) {
            v->ShowPlacement(placement);
            count_ad("vidora");
            return;
        }
    }
}

void AdManager::ShowBanner(BANNERTYPE) {
    if (!ads::reachable(engine())) return;
    HideBanner();  // repeated requests re-show the banner instead of stacking them
    engine().run_wide<AdManager>().On_Show_Custom_Banner.raise();
}

// Has no reachable check, unlike ShowBanner, so a banner can still be taken down when ads are not
// reachable.
void AdManager::HideBanner() {
    engine().run_wide<AdManager>().On_Hide_Custom_Banner.raise();
}

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() {
    VidoraAds* v = vidora();
    return v && reward_ready(*v, v->RewardVideoPlacementId_NotEnoughCoins);
}

bool AdManager::IsRewardedVideiLoaded_Victory() {
    VidoraAds* v = vidora();
    return v && reward_ready(*v, v->RewardVideoPlacementId_LevelEnd);
}

bool AdManager::reward_ready(VidoraAds& v, const std::string& placement) {
    return ads::reachable(engine()) && v.IsPlacementReady(placement);
}

void AdManager::ShowRewardVideoAd_Victory() {
    VidoraAds* v = vidora();
    show_reward(v ? v->RewardVideoPlacementId_LevelEnd : std::string());
}

void AdManager::ShowRewardVideoAd_NotEnoughCoins() {
    VidoraAds* v = vidora();
    show_reward(v ? v->RewardVideoPlacementId_NotEnoughCoins : std::string());
}

// On success the pending button is kept, because video_finished needs it to know whom to reward.
void AdManager::show_reward(const std::string& placement) {
    VidoraAds* v = vidora();
    if (!v || !v->IsPlacementReady(placement)) {
        DoubleCoinsButtonObj.reset();  // nothing plays, so no reward is pending
        return;
    }
    v->ShowPlacement(placement);
    count_ad("reward");
}

// Raised on the run-wide state rather than on this component, so listeners need not know which
// AdManager asked.
void AdManager::show_custom_inst() {
    engine().run_wide<AdManager>().On_Show_Custom_Interstitial.raise();
}

// Walks the level-end list directly, so the gates in ShowInterstitial do not apply here.
void AdManager::SHOW_Init() {
    VidoraAds* v = vidora();
    walk(LevelEndInitPriority, v ? v->InitPlacementId_GameEnd : std::string());
}

void AdManager::SHOW_Banner_Test() {
    ShowBanner(BANNERTYPE::SimpleBanner);
}

// Whichever placement finished: only a video watched to the end grants the pending reward;
// a skipped or failed one leaves it pending for the next finished video.
void AdManager::video_finished(AdResult result) {
    Object* button = DoubleCoinsButtonObj.get();
    // Interstitial videos can finish too; with no button waiting there is nothing to grant.
    if (!button) return;
    auto* reward = button->get_component<reward_video_interface>();
    if (result != AdResult::finished) {
        if (reward) reward->VideoAdNotCompleted();
        return;
    }
    // Cleared before the callback, so a repeated finish cannot grant the reward twice, and a
    // button the callback might set is not wiped afterwards.
    DoubleCoinsButtonObj.reset();
    if (reward) reward->VideoAdCompleted();
}

// Counting is optional: without the analytics component on this object the ad still shows,
// uncounted. Cross-promotion interstitials are not counted here.
void AdManager::count_ad(const char* kind) {
    if (auto* counter = object().get_component<Ads_Count_Analytics>()) counter->Push_Ad_Data(kind);
}

// Looked up afresh on each call and null when the object has no VidoraAds, so callers check before
// use.
VidoraAds* AdManager::vidora() const {
    return object().get_component<VidoraAds>();
}

}  // namespace zd
