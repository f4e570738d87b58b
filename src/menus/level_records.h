#pragma once
// The player's records on the level selection: each open level button shows the level's best
// time and medal, and the panel counts the medals won.

#include "platform/core/engine.h"

namespace zd {

class Image;
class Text;

// On a level button beside its LevelUnlockedHandler, whose level it follows (the paged grid
// gives a button another level when it turns the page).
class LevelBestBadge : public Behaviour {
    ZD_COMPONENT(LevelBestBadge, Behaviour)
public:
    static void describe(Describe<LevelBestBadge>& d);

    Ref<Text> best_time;  // empty until the level is won
    Ref<Image> medal;     // the best medal's colour; clear without one

    void on_enable() override { shown_level_ = -1; }
    void update() override;

private:
    int shown_level_ = -1;
};

class MedalCount : public Behaviour {
    ZD_COMPONENT(MedalCount, Behaviour)
public:
    static void describe(Describe<MedalCount>& d);

    int levels = 50;  // counted from level 1
    Ref<Text> gold;
    Ref<Text> silver;
    Ref<Text> bronze;

    void on_enable() override;
};

}  // namespace zd
