#pragma once
// A button that plays a rewarded video for a benefit: double the coins of a won race, coins
// with a reward panel, a free revive, one more unlocked level, or the next locked car. The
// first flag set, in that order, decides. The ad manager calls VideoAdCompleted() once the
// video was watched to the end.

#include "common/ports/hud_rewards.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace zd {

class reward_video_interface : public Behaviour {
    ZD_COMPONENT(reward_video_interface, Behaviour)
public:
    static void describe(Describe<reward_video_interface>& d);

    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool revive_functionality = false;
    bool IsUnlockLevels = false;
    bool IsUnlockCarsOrWeapons = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10;  // exclusive
    Ref<Object> panel_to_enable_for_reward;
    Ref<Text> coins_text;
    Ref<Object> Ads_Obj;              // found by its tag when the button starts
    Ref<Component> ingameGUI_script;  // the race HUD, looked up when a race reward is granted

    void double_coins_pressed();
    void VideoAdCompleted();
    void VideoAdNotCompleted();
    void Close_panel_to_enable_for_reward();
    void panel_close_button();

    void on_enable() override;
    void start() override;

private:
    bool is_unlock_button() const { return IsUnlockLevels || IsUnlockCarsOrWeapons; }
    // Revive is the benefit only when no flag before it in the order is set.
    bool revive_button() const {
        return revive_functionality && !is_double_coins && !is_any_panel_to_enable;
    }
    void hide_without_network();
    HudRewards* race_hud();
    void grant_coins();
    void unlock_level();
    void unlock_car();
};

}  // namespace zd
