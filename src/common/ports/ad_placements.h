#pragma once
// The ad placements: what a menu, the HUD or the race asks of the ad manager on the ads object
// (ads/ad_manager.h), by the placements they name.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/field_traits.h"

namespace zd {

enum class BANNERTYPE : std::int32_t {
    LevelSelectionBanner,  // level selection open
    LevelLoadBanner,       // a level loads or its start panel is shown
    PauseBanner,
    LevelEndBanner,
    SimpleBanner,  // any other menu panel
    NoBanner,
};

enum class INTERSTITIALTYPE : std::int32_t {
    SettingsInterstitial,
    ExitInterstitial,
    LevelStartInterstitial,
    PauseInterstitial,
    LevelEndInterstitial,
    SimpleInterstitial,  // the cross-promotion interstitial directly
};

template <>
struct EnumNames<BANNERTYPE> {
    static constexpr std::array<std::string_view, 6> names{
        "LevelSelectionBanner", "LevelLoadBanner", "PauseBanner",
        "LevelEndBanner",       "SimpleBanner",    "NoBanner"};
};

template <>
struct EnumNames<INTERSTITIALTYPE> {
    static constexpr std::array<std::string_view, 6> names{
        "SettingsInterstitial", "ExitInterstitial",     "LevelStartInterstitial",
        "PauseInterstitial",    "LevelEndInterstitial", "SimpleInterstitial"};
};

class AdPlacements {
public:
    virtual void InitializeAds() = 0;
    virtual void ShowInterstitial(INTERSTITIALTYPE type, bool date_check) = 0;
    virtual void ShowBanner(BANNERTYPE type) = 0;
    virtual void HideBanner() = 0;

protected:
    ~AdPlacements() = default;
};

}  // namespace zd
