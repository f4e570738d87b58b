/*
 * Counts updates down and has the linked banner choose a new game when the count runs out.
 */
#include "ads/banner_handler_script.h"

#include "ads/custom_banner_timer.h"

namespace zd {

void BannerHandlerScript::describe(Describe<BannerHandlerScript>& d) {
    d.ZD_FIELD(banner_script)
        .ZD_FIELD(CanDoCHeck)
        .ZD_FIELD(count);
}

void BannerHandlerScript::update() {
    if (!CanDoCHeck) return;
    custom_banner_timer* banner = banner_script.get();
    // Without a banner the count keeps falling below 1, so a banner linked later is refreshed on
    // the next update.
    if (count <= 1 && banner) {
        banner->on_btn_banner();
        count = 60;
    }
    --count;
}

}  // namespace zd
