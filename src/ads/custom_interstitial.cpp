/*
 * Answers the ad manager's interstitial event by choosing a slot, filling it from the downloader
 * where possible and putting its picture on screen. The slot number is remembered so that the open
 * button follows the link belonging to that picture. While the ad is up a run-wide flag is set and
 * the banner is hidden; the buttons clear the flag and bring the banner back through close. Each
 * showing also counts a house ad and asks the downloader for another picture.
 */
#include "ads/custom_interstitial.h"

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "ads/house_ad_slots.h"

namespace zd {

void Custom_Interstitial::describe(Describe<Custom_Interstitial>& d) {
    d.ZD_FIELD(TimerImageObj)
        .ZD_FIELD(inst_bg)
        .ZD_FIELD(inst_images)
        .ZD_FIELD(links)
        .ZD_FIELD(server_obj)
        .ZD_FIELD(random_number_for_links)
        .ZD_FIELD(ads_obj)
        .ZD_RUN_WIDE(custom_ins_started)
        .ZD_OP(Show_Custom_Interstitial)
        .ZD_OP(open_game)
        .ZD_OP(open_privacy)
        .ZD_OP(UI_Close_btn);
}

void Custom_Interstitial::awake() {
    ads_obj = ref(ads::ads_object(engine()));
    // The flag is run-wide and can outlive this object, so a new view resets it.
    engine().run_wide<Custom_Interstitial>().custom_ins_started = false;
    close();
}

void Custom_Interstitial::on_enable() {
    if (!ads_obj) ads_obj = ref(ads::ads_object(engine()));
    Object* ads = ads_obj.get();
    server_obj = ref(ads ? ads->get_component<Get_Data_From_Server>() : nullptr);
    subscription = engine().run_wide<AdManager>().On_Show_Custom_Interstitial.subscribe(
        [this] { Show_Custom_Interstitial(); });
    // The subscription above stays in place, so a later show request can still succeed once the
    // network is back.
    if (!ads::reachable(engine())) close();
}

void Custom_Interstitial::on_disable() {
    engine().run_wide<AdManager>().On_Show_Custom_Interstitial.unsubscribe(subscription);
}

// Slot n is the number of pictures downloaded so far (a random one of 1 to 4 once there are
// five); before any download it is slot 0, the built-in picture.
void Custom_Interstitial::Show_Custom_Interstitial() {
    if (!ads::reachable(engine())) {
        close();
        return;
    }
    if (Object* timer = TimerImageObj.get()) timer->set_active(true);
    int n = engine().run_wide<Get_Data_From_Server>().inst_counter;
    if (n == 5) n = engine().random().int_inclusive(1, 4);
    // Kept for open_game, which runs later, when the run-wide count may already have moved on.
    random_number_for_links = n;
    Object* ads = ads_obj.get();
    if (Get_Data_From_Server* server = server_obj.get()) {
        const std::string link = server->get_inst_link(n);
        Asset<Picture> picture = server->get_inst_image(n);
        // Link and picture are replaced together, and only if both have arrived and the link
        // passes the check against this game's own package. Otherwise slot n keeps the pair it
        // had.
        if (!link.empty() && picture && ads::links_elsewhere(link, server->my_package_id)) {
            ads::put(links, n, link);
            ads::put(inst_images, n, std::move(picture));
        }
        if (auto* counter = ads ? ads->get_component<Ads_Count_Analytics>() : nullptr)
            counter->Push_Ad_Data("home");
        // n is already fixed, so the picture fetched here serves a later showing.
        server->check_more_inst_images();
    }
    engine().run_wide<Custom_Interstitial>().custom_ins_started = true;
    if (auto* manager = ads ? ads->get_component<AdManager>() : nullptr) manager->HideBanner();
    if (RawImage* picture = inst_bg.get()) {
        // The object is switched on here because close switches it off; the picture itself comes
        // from the local list, whether built in or just replaced.
        picture->object().set_active(true);
        picture->texture = ads::entry(inst_images, n);
    }
}

void Custom_Interstitial::open_game() {
    ads::open_address(engine(), ads::entry(links, random_number_for_links));
    UI_Close_btn();
}

void Custom_Interstitial::open_privacy() {
    ads::open_sponsored_privacy(engine());
    UI_Close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
    engine().run_wide<Custom_Interstitial>().custom_ins_started = false;
    close();
}

// Also runs from awake and when the network is unreachable, so the banner is requested on those
// paths too. It does not touch the run-wide flag.
void Custom_Interstitial::close() {
    if (RawImage* picture = inst_bg.get()) picture->object().set_active(false);
    Object* ads = ads_obj.get();
    if (auto* manager = ads ? ads->get_component<AdManager>() : nullptr)
        manager->ShowBanner(BANNERTYPE::SimpleBanner);
}

}  // namespace zd
