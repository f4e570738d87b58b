/*
 * Fills the start panel's times once per activation. update polls each frame until the level
 * script exists, writes the values in one go and then rests until on_enable clears the flag, so a
 * best time saved later shows at the next activation.
 */
#include "hud/race_intro_times.h"

#include "hud/widgets.h"
#include "platform/ui/image.h"
#include "race/game_starter.h"
#include "replay/best_times.h"
#include "replay/race_result.h"

namespace zd {

void RaceIntroTimes::describe(Describe<RaceIntroTimes>& d) {
    d.ZD_FIELD(best_row)
        .ZD_FIELD(best_time)
        .ZD_FIELD(best_medal)
        .ZD_FIELD(medal_row)
        .ZD_FIELD(gold_time)
        .ZD_FIELD(silver_time)
        .ZD_FIELD(bronze_time);
}

// Filled on the first frame the level is built (the starter builds it when the scene starts).
void RaceIntroTimes::update() {
    if (filled_) return;
    Object* o = engine().find_with_tag("gamestarter");
    auto* starter = o ? o->get_component<game_starter>() : nullptr;
    // Returning before filled_ is set is what makes the next frame try again.
    if (!starter || !starter->Level_Script.get()) return;
    filled_ = true;
    const int level = starter->level_no;
    const auto best = replay::best_time(engine(), level);
    hud::set_active(best_row, best.has_value());
    // Without a best time the label is cleared as well as its row hidden, so no earlier time stays
    // in it.
    hud::set_text(best_time, best ? replay::time_text(*best) : "");
    if (Image* badge = best_medal.get())
        badge->color = replay::medal_color(replay::best_medal(engine(), level));
    const auto times = replay::level_medal_times(engine());
    hud::set_active(medal_row, times.known());
    hud::set_text(gold_time, replay::time_text(times.gold));
    hud::set_text(silver_time, replay::time_text(times.silver));
    hud::set_text(bronze_time, replay::time_text(times.bronze));
}

}  // namespace zd
