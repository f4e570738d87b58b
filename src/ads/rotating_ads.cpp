/*
 * Shows house ads picked at random in endless sequences that start whenever the component is
 * enabled. One component changes an icon, its name and the package to open together; the other
 * shows one panel of a list, and its link gets the package from the caller.
 */
#include "ads/rotating_ads.h"

#include "ads/ads_platform.h"
#include "ads/house_ad_slots.h"

namespace zd {

void custom_ad_static::describe(Describe<custom_ad_static>& d) {
    d.ZD_FIELD(icon)
        .ZD_FIELD(game_name)
        .ZD_FIELD(game_images)
        .ZD_FIELD(game_names)
        .ZD_FIELD(games_links)
        .ZD_FIELD(pkg_id)
        .ZD_OP(open_link)
        .ZD_OP(open_sponsored_link);
}

Sequence custom_ad_static::rotation() {
    for (;;) {
        if (!game_images.empty()) {
            // The upper end is exclusive: four pictures give 0 to 3. The same index reads all
            // three lists, so entry i of each must belong to the same game.
            const int i = engine().random().int_range(0, static_cast<int>(game_images.size()));
            if (Image* picture = icon.get()) picture->sprite = ads::entry(game_images, i);
            if (Text* name = game_name.get()) name->text = ads::entry(game_names, i);
            pkg_id = ads::entry(games_links, i);
        }
        // Waiting outside the test matters: with an empty list the loop would otherwise never
        // yield.
        co_await wait_seconds(2);
    }
}

void custom_ad_static::open_link() {
    ads::open_android_store(engine(), pkg_id);
}

void custom_ad_static::open_sponsored_link() {
    ads::open_sponsored_privacy(engine());
}

void custom_ad_panel::describe(Describe<custom_ad_panel>& d) {
    d.ZD_FIELD(panels).ZD_OP(open_link);
}

Sequence custom_ad_panel::rotation() {
    for (;;) {
        if (!panels.empty()) {
            ads::show_only(panels, engine().random().int_range(0, static_cast<int>(panels.size())));
        }
        co_await wait_seconds(5);
    }
}

void custom_ad_panel::open_link(std::string pkg) {
    ads::open_android_store(engine(), pkg);
}

}  // namespace zd
