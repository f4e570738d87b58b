// Keys and gamepad inputs through the player's bindings: the car's axes, the presses of the
// one-shot actions, and the names the controls file uses.

#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(Bindings, NamesReadBackAsTheyAreWritten) {
    struct Case {
        const char* name;
        const char* canonical;
    };
    // A trigger may be read with a plus sign but is written without one, so the last name comes
    // back changed.
    for (const Case& c : {Case{"a", "a"}, Case{"dpleft", "dpleft"}, Case{"+leftx", "+leftx"},
                          Case{"-lefty", "-lefty"}, Case{"righttrigger", "righttrigger"},
                          Case{"+righttrigger", "righttrigger"}}) {
        auto input = pad_input_from_name(c.name);
        ASSERT_TRUE(input) << c.name;
        EXPECT_EQ(pad_input_name(*input), c.canonical);
    }
    // A trigger has no negative direction, a button takes no sign, and a sign alone names nothing.
    for (const char* bad : {"", "-lefttrigger", "+a", "joystick", "+"})
        EXPECT_FALSE(pad_input_from_name(bad)) << bad;

    EXPECT_EQ(key_from_name("Left Shift"), SDLK_LSHIFT);
    EXPECT_EQ(key_from_name("w"), SDLK_w);
    // Letter case does not matter when reading, though a letter key is written as a capital.
    EXPECT_EQ(key_from_name("W"), SDLK_w);
    EXPECT_EQ(key_name(SDLK_w), "W");
    EXPECT_EQ(key_from_name(key_name(SDLK_F11)), SDLK_F11);
    EXPECT_FALSE(key_from_name("Hyperspace"));
    EXPECT_FALSE(key_from_name(""));

    // Running up to kActionCount takes in actions added later without a change here.
    for (std::size_t i = 0; i < kActionCount; ++i)
        EXPECT_EQ(action_from_name(action_name(static_cast<Action>(i))), static_cast<Action>(i));
    EXPECT_FALSE(action_from_name("jump"));
}

TEST(Input, DefaultKeysDriveTheCar) {
    Input in;
    in.set_key(SDLK_w, true);
    in.set_key(SDLK_LEFT, true);
    EXPECT_FLOAT_EQ(in.gas_axis(), 1);
    EXPECT_FLOAT_EQ(in.steer_axis(), -1);
    in.set_key(SDLK_d, true);  // both ways at once cancel out
    EXPECT_FLOAT_EQ(in.steer_axis(), 0);
    // W is still down, so forward and reverse add up to zero until it is released.
    in.set_key(SDLK_s, true);
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
    in.set_key(SDLK_w, false);
    EXPECT_FLOAT_EQ(in.gas_axis(), -1);
    EXPECT_FALSE(in.handbrake());
    in.set_key(SDLK_SPACE, true);
    EXPECT_TRUE(in.handbrake());
    // S and space are still down here; clear lets go of them without a release for each.
    in.clear();
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
    EXPECT_FALSE(in.handbrake());
}

TEST(Input, RemappedKeysReplaceTheDefaults) {
    Bindings b = Bindings::defaults();
    b.set_keys(Action::boost, {SDLK_x});
    // An empty list unbinds the action, so W does nothing below.
    b.set_keys(Action::accelerate, {});
    Input in;
    in.set_bindings(b);
    in.set_key(SDLK_LSHIFT, true);
    in.set_key(SDLK_w, true);
    EXPECT_FALSE(in.boost());
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
    in.set_key(SDLK_x, true);
    EXPECT_TRUE(in.boost());
}

TEST(Input, GamepadAxesHaveADeadZoneAndButtonsCount) {
    Input in;
    // This is a reference into the input, so what is written to it shows in the next reading.
    GamepadReading& pad = in.gamepad_state();
    pad.connected = true;
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.1f;  // a resting stick
    EXPECT_FLOAT_EQ(in.steer_axis(), 0);
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = -1.0f;
    EXPECT_FLOAT_EQ(in.steer_axis(), -1);
    // The numbers fit a dead zone of 0.15 with the rest stretched back to the full range: (0.575 -
    // 0.15) / (1 - 0.15) = 0.425 / 0.85 = 0.5.
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.575f;  // halfway past the dead zone
    EXPECT_NEAR(in.steer_axis(), 0.5f, 1e-4);
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 0.25f;  // triggers have none
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 0.5f;
    // The right trigger drives forward and the left one back: 0.25 - 0.5 = -0.25.
    EXPECT_FLOAT_EQ(in.gas_axis(), -0.25f);
    pad.buttons[SDL_CONTROLLER_BUTTON_A] = true;
    EXPECT_TRUE(in.boost());
    // The button and trigger values stay as they were; a pad that is not connected is simply not
    // counted.
    pad.connected = false;
    EXPECT_FALSE(in.boost());
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
}

TEST(Input, PressesCountOncePerFrameEvenForShortTaps) {
    Input in;
    in.begin_frame();
    in.set_key(SDLK_p, true);
    EXPECT_TRUE(in.pressed(Action::pause));
    in.begin_frame();
    EXPECT_TRUE(in.held(Action::pause));
    EXPECT_FALSE(in.pressed(Action::pause)) << "held, not pressed again";
    in.set_key(SDLK_p, false);
    in.begin_frame();
    in.set_key(SDLK_p, true);  // down and up within one frame
    in.set_key(SDLK_p, false);
    // The key is up again by now, so a press has to be remembered apart from whether the key is
    // down.
    EXPECT_TRUE(in.pressed(Action::pause));
    in.begin_frame();
    EXPECT_FALSE(in.pressed(Action::pause));

    GamepadReading& pad = in.gamepad_state();
    pad.connected = true;
    pad.buttons[SDL_CONTROLLER_BUTTON_BACK] = true;
    // A gamepad press shows as soon as the state is written, with no call such as set_key.
    EXPECT_TRUE(in.pressed(Action::pause));
    // The button stays down, yet a new frame ends the press, as with keys.
    in.begin_frame();
    EXPECT_FALSE(in.pressed(Action::pause));
}

// Binding returns the action that lost the input, or nothing when no other action had it.
TEST(Bindings, RebindingTakesTheInputFromTheActionThatHadIt) {
    Bindings b = Bindings::defaults();
    // A key of another action moves, and the loser is named.
    EXPECT_EQ(b.bind_key(Action::boost, SDLK_SPACE), Action::handbrake);
    // The new key goes to the front and the default one moves back a place.
    EXPECT_EQ(b.keys(Action::boost), (std::vector<SDL_Keycode>{SDLK_SPACE, SDLK_LSHIFT}));
    EXPECT_TRUE(b.keys(Action::handbrake).empty());
    // A key the action has already moves to the front and takes nothing.
    EXPECT_EQ(b.bind_key(Action::boost, SDLK_LSHIFT), std::nullopt);
    EXPECT_EQ(b.keys(Action::boost), (std::vector<SDL_Keycode>{SDLK_LSHIFT, SDLK_SPACE}));
    // An action keeps its newest few inputs of a kind.
    for (SDL_Keycode k : {SDLK_x, SDLK_y, SDLK_z}) b.bind_key(Action::boost, k);
    // Three is the limit. From shift, space: adding X gives X, shift, space; Y then pushes out
    // space and Z pushes out shift.
    EXPECT_EQ(b.keys(Action::boost), (std::vector<SDL_Keycode>{SDLK_z, SDLK_y, SDLK_x}));

    const PadInput a{PadInput::Kind::button, SDL_CONTROLLER_BUTTON_A};
    // Button A is a default of boost, which is left with no gamepad input but keeps its keys.
    EXPECT_EQ(b.bind_pad(Action::pause, a), Action::boost);
    EXPECT_TRUE(b.pad(Action::boost).empty());
    EXPECT_EQ(b.pad(Action::pause).front(), a);
    b.clear(Action::pause);
    EXPECT_TRUE(b.keys(Action::pause).empty() && b.pad(Action::pause).empty());
    EXPECT_NE(b, Bindings::defaults());
}

TEST(Bindings, PadInputsShowAsThePadLabelsThem) {
    struct Case {
        const char* name;
        const char* label;
    };
    // A stick's sign becomes an arrow: negative x points left, and positive y points down, not up.
    for (const Case& c : {Case{"a", "A"}, Case{"leftshoulder", "LB"}, Case{"dpup", "D-PAD \u2191"},
                          Case{"righttrigger", "RT"}, Case{"-leftx", "LS \u2190"},
                          Case{"+righty", "RS \u2193"}, Case{"back", "BACK"}})
        EXPECT_EQ(pad_input_label(*pad_input_from_name(c.name)), c.label) << c.name;
}

TEST(Input, ACatchTakesTheNextPressOnlyOnce) {
    Input in;
    // The result tells whether a waiting catch took the press.
    EXPECT_FALSE(in.offer(SDL_Keycode{SDLK_x})) << "nothing waits for a press";
    std::vector<CaughtInput> caught;
    in.catch_next([&](const CaughtInput& c) { caught.push_back(c); });
    EXPECT_TRUE(in.catching());
    const PadInput y{PadInput::Kind::button, SDL_CONTROLLER_BUTTON_Y};
    // The catch ends with the press it takes, so the X offered next is turned away and the handler
    // runs once.
    EXPECT_TRUE(in.offer(y));
    EXPECT_FALSE(in.catching());
    EXPECT_FALSE(in.offer(SDL_Keycode{SDLK_x}));
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(std::get<PadInput>(caught[0]), y);
    // A handler may wait for the next press again, and a wait may be called off.
    in.catch_next([&](const CaughtInput&) { in.catch_next([](const CaughtInput&) {}); });
    EXPECT_TRUE(in.offer(SDL_Keycode{SDLK_x}));
    // The wait begun inside the handler has to survive the end of the one that called it.
    EXPECT_TRUE(in.catching());
    in.stop_catching();
    EXPECT_FALSE(in.offer(SDL_Keycode{SDLK_x}));
}

}  // namespace
}  // namespace zd
