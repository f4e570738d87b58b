#pragma once
// The ad-call wrappers every component that requests ads carries (the menus, the race HUD, the
// race's starter): banners and interstitials through the ad placements of the ads object,
// skipped when there is none.

#include "common/ports/ad_placements.h"
#include "platform/core/engine.h"

namespace zd {

class AdCaller {
public:
    Ref<Object> ads_obj;

    void Show_Banner(BANNERTYPE type);
    void Hide_Banner();
    void show_ad_with_date_checker(INTERSTITIALTYPE type);
    void show_ad_without_date_checker(INTERSTITIALTYPE type);

    // Declares the wrappers (and the ads object field) on the component type T.
    template <class T>
    static void describe_ad_calls(Describe<T>& d) {
        d.field("ads_obj", static_cast<Ref<Object> T::*>(&AdCaller::ads_obj))
            .op("Show_Banner", static_cast<void (T::*)(BANNERTYPE)>(&AdCaller::Show_Banner))
            .op("Hide_Banner", static_cast<void (T::*)()>(&AdCaller::Hide_Banner))
            .op("show_ad_with_date_checker",
                static_cast<void (T::*)(INTERSTITIALTYPE)>(&AdCaller::show_ad_with_date_checker))
            .op("show_ad_without_date_checker",
                static_cast<void (T::*)(INTERSTITIALTYPE)>(&AdCaller::show_ad_without_date_checker));
    }

protected:
    // Remembers the object tagged "ads_obj" when the scene has one.
    void find_ads_object(Engine& engine);

private:
    AdPlacements* placements() const;
};

}  // namespace zd
