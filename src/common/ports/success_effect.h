#pragma once
// Told when the level-success effect has played out (the race HUD listens); the presentation's
// transitions tell it without knowing the HUD.

namespace zd {

class SuccessEffectListener {
public:
    virtual void success_effect_completed() = 0;

protected:
    ~SuccessEffectListener() = default;
};

}  // namespace zd
