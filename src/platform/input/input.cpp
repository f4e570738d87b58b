/*
 * Merges keys, gamepad and touch controls into the actions and axes the game reads. Each frame,
 * begin_frame must run before new input is written: it saves what was held, and pressed compares
 * the later state with that.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace zd {

float Input::value(Action a) const {
    for (SDL_Keycode k : keys_down_)
        if (bindings_.key_bound(a, k)) return 1.0f;
    return bindings_.pad_value(a, pad_);
}

bool Input::pressed(Action a) const {
    const auto i = static_cast<std::size_t>(a);
    // A trigger going from 0.4 to 0.6 crosses the 0.5 of held and counts as a press; a key tapped
    // and released within the frame counts through tapped_.
    return tapped_[i] || (held(a) && !was_held_[i]);
}

void Input::begin_frame() {
    for (std::size_t i = 0; i < kActionCount; ++i) was_held_[i] = held(static_cast<Action>(i));
    tapped_.fill(false);
    pointer_moved_ = false;
}

void Input::set_key(SDL_Keycode key, bool down) {
    // A repeated down for a key already listed changes nothing, so key repeat makes no new
    // presses.
    auto it = std::find(keys_down_.begin(), keys_down_.end(), key);
    if (down && it == keys_down_.end()) {
        keys_down_.push_back(key);
        // A tap shorter than a frame still counts.
        for (std::size_t i = 0; i < kActionCount; ++i)
            if (bindings_.key_bound(static_cast<Action>(i), key)) tapped_[i] = true;
    }
    if (!down && it != keys_down_.end()) keys_down_.erase(it);
}

bool Input::offer(const CaughtInput& input) {
    if (!catcher_) return false;
    // The handler may ask for the next input at once.
    auto handler = std::move(catcher_);
    // Emptied before the call, as clearing it afterwards would wipe a handler set by catch_next
    // from inside this one.
    catcher_ = nullptr;
    handler(input);
    return true;
}

void Input::clear() {
    keys_down_.clear();
    pad_ = {};
    touch_ = {};
}

float Input::steer_axis() const {
    // Opposite inputs cancel, and sources add up: a right key (1) with touch at 0.5 gives 1.5,
    // clamped to 1.
    const float v =
        value(Action::steer_right) - value(Action::steer_left) + touch_.steer + touch_.tilt;
    return std::clamp(v, -1.0f, 1.0f);
}

float Input::gas_axis() const {
    const float v = value(Action::accelerate) - value(Action::reverse) + touch_.gas - touch_.brake;
    return std::clamp(v, -1.0f, 1.0f);
}

bool Input::driving() const {
    constexpr Action kDriving[] = {Action::accelerate, Action::reverse,  Action::steer_left,
                                   Action::steer_right, Action::handbrake, Action::boost};
    return std::any_of(std::begin(kDriving), std::end(kDriving),
                       [this](Action a) { return held(a); });
}

bool Input::handbrake() const {
    return held(Action::handbrake) || touch_.handbrake;
}
bool Input::boost() const {
    return held(Action::boost) || touch_.boost;
}

}  // namespace zd
