/*
 * Shows one object of a ready-made list at random and hides the others, and forwards button
 * presses to the store or web openers. The choice is made anew on each screen change, so the same
 * banner may come up again.
 */
#include "ads/custom_banner.h"

#include "ads/ads_platform.h"
#include "ads/house_ad_slots.h"
#include "ads/links.h"

namespace zd {

void custom_banner::describe(Describe<custom_banner>& d) {
    d.ZD_FIELD(banners)
        .ZD_FIELD(ads_Object)
        .ZD_OP(open_link)
        .ZD_OP(more_game_pressed_1)
        .ZD_OP(close_btn_banner)
        .ZD_OP(on_btn_banner)
        .ZD_OP(screen_change);
}

void custom_banner::on_enable() {
    object().set_tag("custom_banner");
    screen_change();
    ads_Object = ref(ads::ads_object(engine()));
    // This has to come last: screen_change has just made one banner visible, and the slot must
    // start out hidden.
    close_btn_banner();
}

void custom_banner::screen_change() {
    if (banners.empty()) return;
    ads::show_only(banners, engine().random().int_range(0, static_cast<int>(banners.size())));
}

void custom_banner::close_btn_banner() {
    ads::show_only(banners, -1);
}

void custom_banner::more_game_pressed_1() {
    ads::open_address(engine(), engine().run_wide<links>().more_games_link1);
}

void custom_banner::open_link(std::string pkg) {
    ads::open_android_store(engine(), pkg);
}

}  // namespace zd
