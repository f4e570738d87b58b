#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace zd {

void Input::set_key(Key k, bool down) {
    auto i = static_cast<int>(k);
    if (down && !held_[i]) pressed_[i] = true;
    held_[i] = down;
}

void Input::clear() {
    held_.fill(false);
    pressed_.fill(false);
    pad_ = {};
    touch_ = {};
}

float Input::steer_axis() const {
    float v = 0;
    if (held(Key::Left) || held(Key::A)) v -= 1;
    if (held(Key::Right) || held(Key::D)) v += 1;
    if (pad_.connected && std::abs(pad_.left_x) > 0.15f) v += pad_.left_x;
    v += touch_.steer;
    return std::clamp(v, -1.0f, 1.0f);
}

float Input::gas_axis() const {
    float v = 0;
    if (held(Key::Up) || held(Key::W)) v += 1;
    if (held(Key::Down) || held(Key::S)) v -= 1;
    if (pad_.connected) v += pad_.right_trigger - pad_.left_trigger;
    v += touch_.gas - touch_.brake;
    return std::clamp(v, -1.0f, 1.0f);
}

bool Input::handbrake() const {
    return held(Key::Space) || (pad_.connected && pad_.b) || touch_.handbrake;
}
bool Input::boost() const {
    return held(Key::LeftShift) || (pad_.connected && pad_.a) || touch_.boost;
}

}  // namespace zd
