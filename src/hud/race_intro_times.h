#pragma once
// The times on the race's start panel: the level's best time with its medal, and the three
// medal times to beat.

#include "platform/core/engine.h"

namespace zd {

class Image;
class Text;

class RaceIntroTimes : public Behaviour {
    ZD_COMPONENT(RaceIntroTimes, Behaviour)
public:
    static void describe(Describe<RaceIntroTimes>& d);

    // Scene data.
    Ref<Object> best_row;  // shown once the level has been won
    Ref<Text> best_time;
    Ref<Image> best_medal;
    Ref<Object> medal_row;  // shown when the level has medal times
    Ref<Text> gold_time;
    Ref<Text> silver_time;
    Ref<Text> bronze_time;

    void on_enable() override { filled_ = false; }
    void update() override;

private:
    bool filled_ = false;
};

}  // namespace zd
