/*
 * An activation shows the panel at the shared counter and advances it; with three panels, 3 wraps
 * to 0.
 */
#include "ads/more_games.h"

#include "ads/house_ad_slots.h"

namespace zd {

void more_games::on_enable() {
    if (counter >= static_cast<int>(games_panels.size())) counter = 0;
    ads::show_only(games_panels, counter);
    ++counter;
}

void more_games::start() {
    ads::show_only(games_panels, 0);
    counter = 1;
}

}  // namespace zd
