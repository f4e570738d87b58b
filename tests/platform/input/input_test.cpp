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
    // Stick axes carry a sign for their direction. A trigger moves one way only, so
    // "+righttrigger" is accepted but written back without its sign.
    for (const Case& c : {Case{"a", "a"}, Case{"dpleft", "dpleft"}, Case{"+leftx", "+leftx"},
                          Case{"-lefty", "-lefty"}, Case{"righttrigger", "righttrigger"},
                          Case{"+righttrigger", "righttrigger"}}) {
        auto input = pad_input_from_name(c.name);
        ASSERT_TRUE(input) << c.name;
        EXPECT_EQ(pad_input_name(*input), c.canonical);
    }
    // A trigger has no negative half, a button takes no sign, and a sign alone names nothing.
    for (const char* bad : {"", "-lefttrigger", "+a", "joystick", "+"})
        EXPECT_FALSE(pad_input_from_name(bad)) << bad;

    EXPECT_EQ(key_from_name("Left Shift"), SDLK_LSHIFT);
    EXPECT_EQ(key_from_name("w"), SDLK_w);
    EXPECT_EQ(key_from_name("W"), SDLK_w);
    // Names are read in either case but written in one form, so "w" comes back as "W".
    EXPECT_EQ(key_name(SDLK_w), "W");
    EXPECT_EQ(key_from_name(key_name(SDLK_F11)), SDLK_F11);
    EXPECT_FALSE(key_from_name("Hyperspace"));
    EXPECT_FALSE(key_from_name(""));

    // Walks the actions by number, which needs them to run from 0 without gaps. An action whose
    // name does not read back fails here.
    for (std::size_t i = 0; i < kActionCount; ++i)
        EXPECT_EQ(action_from_name(action_name(static_cast<Action>(i))), static_cast<Action>(i));
    EXPECT_FALSE(action_from_name("jump"));
}

TEST(Input, DefaultKeysDriveTheCar) {
    Input in;
    in.set_key(SDLK_w, true);
    // W and the left arrow come from different key groups; further down D cancels the arrow, so
    // steering listens to both groups.
    in.set_key(SDLK_LEFT, true);
    EXPECT_FLOAT_EQ(in.gas_axis(), 1);
    EXPECT_FLOAT_EQ(in.steer_axis(), -1);
    in.set_key(SDLK_d, true);  // both ways at once cancel out
    EXPECT_FLOAT_EQ(in.steer_axis(), 0);
    in.set_key(SDLK_s, true);
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
    // S is still down, so letting go of W swings the axis from 0 to -1.
    in.set_key(SDLK_w, false);
    EXPECT_FLOAT_EQ(in.gas_axis(), -1);
    EXPECT_FALSE(in.handbrake());
    in.set_key(SDLK_SPACE, true);
    EXPECT_TRUE(in.handbrake());
    // Drops held keys without waiting for their release.
    in.clear();
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
    EXPECT_FALSE(in.handbrake());
}

TEST(Input, RemappedKeysReplaceTheDefaults) {
    Bindings b = Bindings::defaults();
    b.set_keys(Action::boost, {SDLK_x});
    // With no keys left, accelerate is unbound and W does nothing; it does not fall back to the
    // default.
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
    // A reference to the live state: what is written through it shows in the next query, with no
    // begin_frame between.
    GamepadReading& pad = in.gamepad_state();
    pad.connected = true;
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.1f;  // a resting stick
    EXPECT_FLOAT_EQ(in.steer_axis(), 0);
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = -1.0f;
    EXPECT_FLOAT_EQ(in.steer_axis(), -1);
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.575f;  // halfway past the dead zone
    // The range past the dead zone is stretched back to 0 to 1. With a dead zone of 0.15, (0.575 -
    // 0.15) / (1 - 0.15) = 0.5, and the resting 0.1 above gives 0.
    EXPECT_NEAR(in.steer_axis(), 0.5f, 1e-4);
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 0.25f;  // triggers have none
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 0.5f;
    // The right trigger adds and the left one subtracts: 0.25 - 0.5 = -0.25.
    EXPECT_FLOAT_EQ(in.gas_axis(), -0.25f);
    pad.buttons[SDL_CONTROLLER_BUTTON_A] = true;
    EXPECT_TRUE(in.boost());
    // The button and axis values stay set, but a disconnected pad must not count.
    pad.connected = false;
    EXPECT_FALSE(in.boost());
    EXPECT_FLOAT_EQ(in.gas_axis(), 0);
}

TEST(Input, PressesCountOncePerFrameEvenForShortTaps) {
    Input in;
    in.begin_frame();
    in.set_key(SDLK_p, true);
    EXPECT_TRUE(in.pressed(Action::pause));
    // A new frame forgets the press but not that the key is down.
    in.begin_frame();
    EXPECT_TRUE(in.held(Action::pause));
    EXPECT_FALSE(in.pressed(Action::pause)) << "held, not pressed again";
    in.set_key(SDLK_p, false);
    in.begin_frame();
    in.set_key(SDLK_p, true);  // down and up within one frame
    in.set_key(SDLK_p, false);
    // The key is up again by now, so the press has to be remembered apart from the held state or a
    // quick tap would be lost.
    EXPECT_TRUE(in.pressed(Action::pause));
    in.begin_frame();
    EXPECT_FALSE(in.pressed(Action::pause));

    GamepadReading& pad = in.gamepad_state();
    pad.connected = true;
    pad.buttons[SDL_CONTROLLER_BUTTON_BACK] = true;
    // No key event marks this one: the button is down now and was up when the frame began.
    EXPECT_TRUE(in.pressed(Action::pause));
    in.begin_frame();
    EXPECT_FALSE(in.pressed(Action::pause));
}

}  // namespace
}  // namespace zd
