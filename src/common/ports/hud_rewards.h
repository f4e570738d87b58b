#pragma once
// What a rewarded video gives through the race HUD (hud/in_game_gui.h): the ads sit beside the
// HUD and reach it through this.

namespace zd {

class HudRewards {
public:
    virtual void reward_video_add_coins() = 0;
    virtual void Give_The_Life(int watched) = 0;  // 0: paid with coins, otherwise a video
    // The revive offer's countdown stands still while the chosen video plays.
    virtual void revive_video_playing(bool playing) = 0;

protected:
    ~HudRewards() = default;
};

}  // namespace zd
