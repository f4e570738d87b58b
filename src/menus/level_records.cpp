/*
 * Writes saved records into the level selection: a badge follows the level number of the button it
 * sits on, and a panel counts medals by kind at each activation.
 */
#include "menus/level_records.h"

#include "menus/level_unlocked_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "replay/best_times.h"

namespace zd {

void LevelBestBadge::describe(Describe<LevelBestBadge>& d) {
    d.ZD_FIELD(best_time).ZD_FIELD(medal);
}

void LevelBestBadge::update() {
    const auto* handler = object().get_component<LevelUnlockedHandler>();
    // Checked in each update, since a page turn changes MyLevel without notice; records are looked
    // up only after a change. on_enable() resets shown_level_, so returning to the menu reads them
    // again.
    if (!handler || handler->MyLevel == shown_level_) return;
    shown_level_ = handler->MyLevel;
    const auto best = replay::best_time(engine(), shown_level_);
    if (Text* t = best_time.get()) t->text = best ? replay::time_text(*best) : "";
    if (Image* m = medal.get())
        m->color = replay::medal_color(replay::best_medal(engine(), shown_level_));
}

void MedalCount::describe(Describe<MedalCount>& d) {
    d.ZD_FIELD(levels)
        .ZD_FIELD(gold)
        .ZD_FIELD(silver)
        .ZD_FIELD(bronze);
}

void MedalCount::on_enable() {
    using replay::Medal;
    for (auto [label, kind] : {std::pair{gold, Medal::gold}, {silver, Medal::silver}, {bronze, Medal::bronze}})
        if (Text* t = label.get())
            t->text = std::to_string(replay::medal_count(engine(), kind, levels));
}

}  // namespace zd
