#pragma once
// Player input as the game reads it: the actions of the keys and the gamepad through the
// player's bindings, and the on-screen driving controls. The window loop fills it once a frame;
// the headless loop leaves it idle (the autopilot and the driver act through the game itself).

#include <SDL_keycode.h>

#include <array>
#include <functional>
#include <variant>
#include <vector>

#include "platform/input/bindings.h"

namespace zd {

// The on-screen driving controls (touch buttons, steering wheel, joystick) as they are held.
struct TouchDrive {
    float steer = 0;  // [-1, 1]
    float tilt = 0;   // [-1, 1], the device turned (the tilt scheme)
    float gas = 0;    // [0, 1]
    float brake = 0;  // [0, 1]
    bool handbrake = false;
    bool boost = false;
};

// One key or gamepad input caught for the rebinding screen.
using CaughtInput = std::variant<SDL_Keycode, PadInput>;

class Input {
public:
    Input() : bindings_(Bindings::defaults()) {}

    // How far an action is pushed by the keys and the gamepad, on [0, 1].
    float value(Action a) const;
    bool held(Action a) const { return value(a) >= 0.5f; }
    bool pressed(Action a) const;  // went down since the last begin_frame
    TouchDrive& touch() { return touch_; }
    const TouchDrive& touch() const { return touch_; }

    // The steering and pedal axes the car controls read: keys, gamepad and touch together.
    float steer_axis() const;
    float gas_axis() const;  // [-1, 1]: forward minus reverse
    bool handbrake() const;
    bool boost() const;
    // Keys or the gamepad hold a driving action (the on-screen controls are not counted).
    bool driving() const;
    // The mouse moved since the last begin_frame.
    bool pointer_moved() const { return pointer_moved_; }

    const Bindings& bindings() const { return bindings_; }
    void set_bindings(Bindings b) { bindings_ = std::move(b); }

    // The next key or gamepad input pressed goes to `handler` alone (the rebinding screen),
    // once; the window loop and the driver offer every press here before anything else sees it.
    void catch_next(std::function<void(const CaughtInput&)> handler) { catcher_ = std::move(handler); }
    void stop_catching() { catcher_ = nullptr; }
    bool catching() const { return static_cast<bool>(catcher_); }
    bool offer(const CaughtInput& input);

    // Written by the window loop.
    void begin_frame();
    void set_key(SDL_Keycode key, bool down);
    GamepadReading& gamepad_state() { return pad_; }
    void note_pointer_motion() { pointer_moved_ = true; }
    void clear();  // everything released (focus lost: key-ups go to another window)

private:
    Bindings bindings_;
    std::vector<SDL_Keycode> keys_down_;
    GamepadReading pad_;
    TouchDrive touch_;
    std::array<bool, kActionCount> was_held_{};
    std::array<bool, kActionCount> tapped_{};
    bool pointer_moved_ = false;
    std::function<void(const CaughtInput&)> catcher_;
};

}  // namespace zd
