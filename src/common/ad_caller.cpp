/*
 * Forwards banner and interstitial requests to whichever component of the ads object offers
 * AdPlacements. That component is looked up again for each request, so only the object reference
 * is held between calls.
 */
#include "common/ad_caller.h"

#include "common/ports/port.h"

namespace zd {

AdPlacements* AdCaller::placements() const { return port_of<AdPlacements>(ads_obj.get()); }

void AdCaller::Show_Banner(BANNERTYPE type) {
    if (AdPlacements* ads = placements()) ads->ShowBanner(type);
}

void AdCaller::Hide_Banner() {
    if (AdPlacements* ads = placements()) ads->HideBanner();
}

void AdCaller::show_ad_with_date_checker(INTERSTITIALTYPE type) {
    if (AdPlacements* ads = placements()) ads->ShowInterstitial(type, true);
}

void AdCaller::show_ad_without_date_checker(INTERSTITIALTYPE type) {
    if (AdPlacements* ads = placements()) ads->ShowInterstitial(type, false);
}

void AdCaller::find_ads_object(Engine& engine) {
    // When no object has the tag, a reference already set is kept.
    if (Object* ads = engine.find_with_tag("ads_obj")) ads_obj = ref(ads);
}

}  // namespace zd
