#include "ads/more_games.h"

#include "ads/house_ad_slots.h"

namespace zd {

void more_games::on_enable() {
    auto& run = engine().run_wide<more_games>();
    if (run.counter >= static_cast<int>(games_panels.size())) run.counter = 0;
    ads::show_only(games_panels, run.counter);
    ++run.counter;
}

void more_games::start() {
    ads::show_only(games_panels, 0);
    engine().run_wide<more_games>().counter = 1;
}

}  // namespace zd
