#pragma once
// Whether the house-ad interstitial (ads/custom_interstitial.h) is on screen, for the
// presentation's transitions that wait for it: engine.run_wide<HouseAdState>().

namespace zd {

struct HouseAdState {
    bool custom_ins_started = false;
};

}  // namespace zd
