/*
 * Switches between ready-made banner objects by giving show_only a random index, or -1 to hide
 * them all. The buttons and the "screen_change" message both end in screen_change(), while the
 * link methods open addresses and leave the banners as they are.
 */
#include "ads/custom_banner.h"

#include "ads/ads_platform.h"
#include "ads/house_ad_slots.h"
#include "ads/links.h"

namespace zd {

void custom_banner::describe(Describe<custom_banner>& d) {
    d.field("banners", &custom_banner::banners)
        .field("ads_Object", &custom_banner::ads_Object)
        .op("open_link", &custom_banner::open_link)
        .op("more_game_pressed_1", &custom_banner::more_game_pressed_1)
        .op("close_btn_banner", &custom_banner::close_btn_banner)
        .op("on_btn_banner", &custom_banner::on_btn_banner)
        .op("screen_change", &custom_banner::screen_change);
}

void custom_banner::on_enable() {
    object().set_tag("custom_banner");
    screen_change();
    ads_Object = ref(ads::ads_object(engine()));
    // Has to come after screen_change(), which has just made a banner visible; in the other order
    // the slot would start with one showing.
    close_btn_banner();
}

void custom_banner::screen_change() {
    // With no banners there is no index to draw.
    if (banners.empty()) return;
    ads::show_only(banners, engine().random().int_range(0, static_cast<int>(banners.size())));
}

void custom_banner::close_btn_banner() {
    ads::show_only(banners, -1);
}

void custom_banner::more_game_pressed_1() {
    ads::open_address(engine(), links::more_games_link1);
}

void custom_banner::open_link(std::string pkg) {
    ads::open_android_store(engine(), pkg);
}

}  // namespace zd
