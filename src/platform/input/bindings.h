#pragma once
// What each key and gamepad input does: the player's actions and the inputs bound to them, by
// the names the controls file uses (SDL's key names, SDL's game-controller button and axis
// names).

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class Action {
    accelerate,
    reverse,
    steer_left,
    steer_right,
    handbrake,
    boost,
    pause,
    fullscreen,
    screenshot,
    fps_counter,
    Count
};
constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

std::string_view action_name(Action a);
std::optional<Action> action_from_name(std::string_view name);

// One gamepad input: a button, or one direction of an axis.
struct PadInput {
    enum class Kind { button, axis_positive, axis_negative };
    Kind kind = Kind::button;
    int index = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
    bool operator==(const PadInput&) const = default;
};

// "a", "dpup", "start" for buttons; "+leftx", "-lefty", "righttrigger" for axes (no sign is
// the positive direction).
std::optional<PadInput> pad_input_from_name(std::string_view name);
std::string pad_input_name(const PadInput& input);
// SDL's key names ("W", "Left Shift", "F11"), case as the player likes.
std::optional<SDL_Keycode> key_from_name(std::string_view name);
std::string key_name(SDL_Keycode key);
// How the screens show a gamepad input: the letters printed on the pad ("A", "LB", "RT") and
// arrows for the D-pad and the sticks ("LS \u2190").
std::string pad_input_label(const PadInput& input);

// The gamepad as read once a frame: sticks on [-1, 1] (down and right positive, as SDL counts),
// triggers on [0, 1].
struct GamepadReading {
    bool connected = false;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
};

class Bindings {
public:
    static Bindings defaults();

    const std::vector<SDL_Keycode>& keys(Action a) const { return keys_[index(a)]; }
    const std::vector<PadInput>& pad(Action a) const { return pad_[index(a)]; }
    void set_keys(Action a, std::vector<SDL_Keycode> keys) { keys_[index(a)] = std::move(keys); }
    void set_pad(Action a, std::vector<PadInput> pad) { pad_[index(a)] = std::move(pad); }

    // The player's rebinding: the input goes first in the action's list (an action keeps its
    // newest kMaxInputs of a kind), and leaves every other action that had it, which is
    // returned.
    static constexpr std::size_t kMaxInputs = 3;
    std::optional<Action> bind_key(Action a, SDL_Keycode key);
    std::optional<Action> bind_pad(Action a, PadInput input);
    void clear(Action a);

    bool key_bound(Action a, SDL_Keycode key) const;
    // How far the gamepad pushes an action, on [0, 1]; sticks have a dead zone.
    float pad_value(Action a, const GamepadReading& pad) const;

    bool operator==(const Bindings&) const = default;

private:
    static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
    std::array<std::vector<SDL_Keycode>, kActionCount> keys_;
    std::array<std::vector<PadInput>, kActionCount> pad_;
};

}  // namespace zd
