#pragma once
// What the race result asks of the menus' components placed on the race scene (menus/share.h,
// menus/rate_us.h, menus/show_values.h); the HUD sits below the menus and cannot include them.

namespace zd {

// Shares the game through the platform's share sheet.
class GameShare {
public:
    virtual void share_game() = 0;

protected:
    ~GameShare() = default;
};

// The rate prompt's own flow.
class RatePrompt {
public:
    virtual void Do_Rate_Us_Things() = 0;

protected:
    ~RatePrompt() = default;
};

// A label showing a saved value (coins, stars, items) that reads it again.
class SavedValueLabel {
public:
    virtual void show() = 0;

protected:
    ~SavedValueLabel() = default;
};

}  // namespace zd
