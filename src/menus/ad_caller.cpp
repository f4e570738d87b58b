/*
 * Turns each ad request into a call by name on the AdManager component of the object in ads_obj.
 * The two interstitial wrappers differ only in the date-check flag they pass. Unless scene data
 * fills ads_obj, find_ads_object has to run before a request can reach anything.
 */
#include "menus/ad_caller.h"

#include "common/calls.h"

namespace zd {
namespace {
Component* ad_manager(const Ref<Object>& ads) {
    return component_named(ads.get(), "AdManager");
}
}  // namespace

void AdCaller::Show_Banner(std::string type) {
    invoke(ad_manager(ads_obj), "ShowBanner", type);
}

void AdCaller::Hide_Banner() {
    invoke(ad_manager(ads_obj), "HideBanner");
}

void AdCaller::show_ad_with_date_checker(std::string type) {
    invoke(ad_manager(ads_obj), "ShowInterstitial", {Value(type), Value(true)});
}

void AdCaller::show_ad_without_date_checker(std::string type) {
    invoke(ad_manager(ads_obj), "ShowInterstitial", {Value(type), Value(false)});
}

void AdCaller::find_ads_object(Engine& engine) {
    // A failed search keeps the reference that was already there.
    if (Object* ads = engine.find_with_tag("ads_obj")) ads_obj = ref(ads);
}

}  // namespace zd
