/*
 * Ties each game action to lists of keys and controller inputs, and turns a controller reading
 * into one strength per action. Names convert both ways between text and SDL's codes, while labels
 * are a separate short form for display. Binding an input puts it first for its action and takes
 * it from the others, so it drives one action at a time. Reading a value then takes the strongest
 * of the action's inputs.
 */
#include "platform/input/bindings.h"

#include <SDL_keyboard.h>

#include <algorithm>

namespace zd {
namespace {

// Indexed by the numeric value of `Action`, so the order here must follow the enum. A changed name
// also changes what `action_from_name` accepts.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "accelerate", "reverse", "steer_left", "steer_right", "handbrake",
    "boost",      "pause",   "fullscreen", "screenshot", "fps_counter"};

// A resting stick is rarely at exactly zero.
constexpr float kStickDeadZone = 0.15f;

// Triggers rest at zero and move one way only, so they have no negative half, carry no sign in
// their names and get no dead zone.
bool is_trigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

PadInput button(SDL_GameControllerButton b) {
    return {PadInput::Kind::button, b};
}
PadInput axis(SDL_GameControllerAxis a, bool positive = true) {
    return {positive ? PadInput::Kind::axis_positive : PadInput::Kind::axis_negative, a};
}

// Puts `item` first in `list`, keeping at most `limit` entries.
template <class T>
void put_first(std::vector<T>& list, const T& item, std::size_t limit) {
    // Removing the item first means that binding it again moves it to the front instead of
    // duplicating it. With a limit of 2, adding D to {A, B} gives {D, A}, and adding B gives {B,
    // A}.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    list.insert(list.begin(), item);
    if (list.size() > limit) list.resize(limit);
}

// Takes `item` from every action but `keep` in `lists`; the first action that lost it.
template <class T, std::size_t N>
std::optional<Action> take_from_others(std::array<std::vector<T>, N>& lists, Action keep,
                                       const T& item) {
    // The item is removed from every other action, but only the lowest-numbered one that had it is
    // reported. An action can be left with an empty list.
    std::optional<Action> taken;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<Action>(i) == keep) continue;
        auto& list = lists[i];
        const auto end = std::remove(list.begin(), list.end(), item);
        if (end == list.end()) continue;
        list.erase(end, list.end());
        if (!taken) taken = static_cast<Action>(i);
    }
    return taken;
}

// Indexed by SDL's button number, so the order must follow `SDL_GameControllerButton`.
constexpr std::string_view kButtonLabels[SDL_CONTROLLER_BUTTON_MAX] = {
    "A",     "B",  "X",  "Y",         "BACK",        "GUIDE",     "START",     "L3",
    "R3",    "LB", "RB", "D-PAD \u2191", "D-PAD \u2193", "D-PAD \u2190", "D-PAD \u2192", "MISC",
    "P1",    "P2", "P3", "P4",        "TOUCHPAD"};

}  // namespace

std::string_view action_name(Action a) {
    return kActionNames[static_cast<std::size_t>(a)];
}

std::optional<Action> action_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

std::optional<PadInput> pad_input_from_name(std::string_view name) {
    PadInput::Kind kind = PadInput::Kind::axis_positive;
    // A sign marks an axis and skips the button lookup: "-leftx" is the left stick pushed left.
    // Without a sign the name is tried as a button first, then as an axis in its positive
    // direction, so "leftx" means the same as "+leftx".
    if (!name.empty() && (name[0] == '+' || name[0] == '-')) {
        if (name[0] == '-') kind = PadInput::Kind::axis_negative;
        name.remove_prefix(1);
    } else {
        // SDL needs a null-terminated string, which a `string_view` does not promise.
        const std::string text(name);
        const auto b = SDL_GameControllerGetButtonFromString(text.c_str());
        if (b != SDL_CONTROLLER_BUTTON_INVALID) return button(b);
    }
    const std::string text(name);
    const auto a = SDL_GameControllerGetAxisFromString(text.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    // A trigger never goes below zero, so "-lefttrigger" is rejected while "lefttrigger" and
    // "+lefttrigger" both work.
    if (is_trigger(a) && kind == PadInput::Kind::axis_negative) return std::nullopt;
    return PadInput{kind, a};
}

std::string pad_input_name(const PadInput& input) {
    if (input.kind == PadInput::Kind::button)
        return SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(input.index));
    const std::string name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(input.index));
    // Triggers are written without a sign, which `pad_input_from_name` reads back as positive, so
    // the name survives a round trip.
    if (is_trigger(input.index)) return name;
    return (input.kind == PadInput::Kind::axis_positive ? "+" : "-") + name;
}

std::optional<SDL_Keycode> key_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string text(name);
    const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return key;
}

std::string key_name(SDL_Keycode key) {
    return SDL_GetKeyName(key);
}

std::string pad_input_label(const PadInput& input) {
    if (input.kind == PadInput::Kind::button)
        return input.index >= 0 && input.index < SDL_CONTROLLER_BUTTON_MAX
                   ? std::string(kButtonLabels[input.index])
                   : pad_input_name(input);
    const bool positive = input.kind == PadInput::Kind::axis_positive;
    switch (input.index) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "RT";
        case SDL_CONTROLLER_AXIS_LEFTX: return positive ? "LS \u2192" : "LS \u2190";
        // SDL's vertical stick axes grow downwards, so positive is the down arrow.
        case SDL_CONTROLLER_AXIS_LEFTY: return positive ? "LS \u2193" : "LS \u2191";
        case SDL_CONTROLLER_AXIS_RIGHTX: return positive ? "RS \u2192" : "RS \u2190";
        case SDL_CONTROLLER_AXIS_RIGHTY: return positive ? "RS \u2193" : "RS \u2191";
        default: return pad_input_name(input);
    }
}

Bindings Bindings::defaults() {
    Bindings b;
    b.set_keys(Action::accelerate, {SDLK_UP, SDLK_w});
    b.set_keys(Action::reverse, {SDLK_DOWN, SDLK_s});
    b.set_keys(Action::steer_left, {SDLK_LEFT, SDLK_a});
    b.set_keys(Action::steer_right, {SDLK_RIGHT, SDLK_d});
    b.set_keys(Action::handbrake, {SDLK_SPACE});
    b.set_keys(Action::boost, {SDLK_LSHIFT});
    b.set_keys(Action::pause, {SDLK_p, SDLK_ESCAPE});
    // This action and the next two get keys only; no controller input is set for them.
    b.set_keys(Action::fullscreen, {SDLK_F11});
    b.set_keys(Action::screenshot, {SDLK_F12});
    b.set_keys(Action::fps_counter, {SDLK_F3});
    b.set_pad(Action::accelerate, {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)});
    b.set_pad(Action::reverse, {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)});
    // Both steering directions share one axis and differ only in sign, so a single stick position
    // can drive just one of them.
    b.set_pad(Action::steer_left, {axis(SDL_CONTROLLER_AXIS_LEFTX, false)});
    b.set_pad(Action::steer_right, {axis(SDL_CONTROLLER_AXIS_LEFTX)});
    b.set_pad(Action::handbrake, {button(SDL_CONTROLLER_BUTTON_B)});
    b.set_pad(Action::boost, {button(SDL_CONTROLLER_BUTTON_A)});
    b.set_pad(Action::pause, {button(SDL_CONTROLLER_BUTTON_BACK)});
    return b;
}

std::optional<Action> Bindings::bind_key(Action a, SDL_Keycode key) {
    // When the list is already full, its last key drops out to make room. The result names an
    // action that lost this key, or is empty when no other had it.
    put_first(keys_[index(a)], key, kMaxInputs);
    return take_from_others(keys_, a, key);
}

std::optional<Action> Bindings::bind_pad(Action a, PadInput input) {
    put_first(pad_[index(a)], input, kMaxInputs);
    return take_from_others(pad_, a, input);
}

void Bindings::clear(Action a) {
    keys_[index(a)].clear();
    pad_[index(a)].clear();
}

bool Bindings::key_bound(Action a, SDL_Keycode key) const {
    const auto& list = keys(a);
    return std::find(list.begin(), list.end(), key) != list.end();
}

float Bindings::pad_value(Action a, const GamepadReading& reading) const {
    if (!reading.connected) return 0;
    float best = 0;
    for (const PadInput& in : pad(a)) {
        float v = 0;
        if (in.kind == PadInput::Kind::button) {
            v = reading.buttons[in.index] ? 1.0f : 0.0f;
        } else {
            const float raw = reading.axes[in.index];
            // Flipping the sign makes the wanted direction positive; a push the other way turns
            // negative and ends up as 0 below.
            v = in.kind == PadInput::Kind::axis_positive ? raw : -raw;
            const float dead = is_trigger(in.index) ? 0.0f : kStickDeadZone;
            // The range past the dead zone is stretched back to 0..1, so the value starts from 0
            // at the edge instead of jumping to 0.15. A stick at 0.575 gives (0.575 - 0.15) / 0.85
            // = 0.5.
            v = v <= dead ? 0.0f : (v - dead) / (1.0f - dead);
        }
        // Inputs compete rather than add up: 0.5 on one and 0.3 on another give 0.5. Each is
        // capped at 1 first, and an action with no inputs stays at 0.
        best = std::max(best, std::min(v, 1.0f));
    }
    return best;
}

}  // namespace zd
