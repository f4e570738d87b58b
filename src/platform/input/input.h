#pragma once
// Player input as the game reads it: keys, the gamepad and the pointer, filled once a frame by
// the window loop (the headless loop leaves it idle, the autopilot and the driver act through
// the game itself).

#include <array>
#include <string_view>

namespace zd {

enum class Key {
    Up, Down, Left, Right, W, A, S, D, Space, LeftShift, Enter, Escape, Backspace, Tab,
    R, P, M, N, F1, F11, F12, Count
};

struct GamepadState {
    bool connected = false;
    float left_x = 0, left_y = 0;         // [-1, 1]; y up is positive
    float left_trigger = 0, right_trigger = 0;  // [0, 1]
    bool a = false, b = false, x = false, y = false, start = false, back = false;
    bool shoulder_left = false, shoulder_right = false;
};

// The on-screen driving controls (touch buttons, steering wheel, joystick) as they are held.
struct TouchDrive {
    float steer = 0;  // [-1, 1]
    float gas = 0;    // [0, 1]
    float brake = 0;  // [0, 1]
    bool handbrake = false;
    bool boost = false;
};

class Input {
public:
    bool held(Key k) const { return held_[static_cast<int>(k)]; }
    bool pressed(Key k) const { return pressed_[static_cast<int>(k)]; }  // went down this frame
    const GamepadState& gamepad() const { return pad_; }
    TouchDrive& touch() { return touch_; }
    const TouchDrive& touch() const { return touch_; }

    // The steering and pedal axes the car controls read: keyboard and gamepad together.
    float steer_axis() const;
    float gas_axis() const;    // [-1, 1]: forward minus reverse
    bool handbrake() const;
    bool boost() const;

    // Written by the window loop.
    void begin_frame() { pressed_.fill(false); }
    void set_key(Key k, bool down);
    GamepadState& gamepad_state() { return pad_; }
    void clear();

private:
    std::array<bool, static_cast<int>(Key::Count)> held_{};
    std::array<bool, static_cast<int>(Key::Count)> pressed_{};
    GamepadState pad_;
    TouchDrive touch_;
};

}  // namespace zd
