// The race's on-screen steering wheel and joystick, dragged as a finger or the mouse drags
// them: the wheel turns with the steering, the joystick's knob follows the push, and the car
// steers and drives with them; letting go centres both.

#include <gtest/gtest.h>

#include <cmath>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// A race of level 1 with the given control scheme, past the countdown: the controls show.
void race_with_controls(PlayedGame& game, int control_type) {
    game.boot_to_menu();
    game.set_pref_int("control_type", control_type);
    game.open_level(1);
    game.click("StartPanel/Panel/StartButton");
    ASSERT_TRUE(game.step_until([&] { return game.active("Drivekit"); }, 10 * 60, 10));
}

// Degrees about the screen's normal, from -180 to 180.
float roll(PlayedGame& game, const std::string& path) {
    const float z = game.ok({{"cmd", "transform"}, {"path", path}})["local_rotation"][2].get<float>();
    return std::remainder(z, 360.0f);
}

json local_position(PlayedGame& game, const std::string& path) {
    return game.ok({{"cmd", "transform"}, {"path", path}})["local_position"];
}

TEST(TouchControls, TheSteeringWheelTurnsWithTheDragAndSteersTheCar) {
    PlayedGame game;
    race_with_controls(game, 2);
    const std::string wheel = "Drivekit/Wheel/SteeringWheel";
    ASSERT_TRUE(game.active(wheel));
    // Drawn as a wheel: a rim, spokes, a hub and a mark at the top that shows the turn.
    for (const char* part : {"/Rim", "/SpokeLeft", "/SpokeRight", "/SpokeDown", "/Hub", "/Mark"})
        EXPECT_TRUE(game.active(wheel + part)) << part;
    EXPECT_EQ(game.ok({{"cmd", "image"}, {"path", wheel + "/Rim"}})["sprite"], "ring");

    const std::string car = game.player_car();
    game.ok({{"cmd", "drag"}, {"path", wheel}, {"by", {70, 0}}, {"hold", true}});
    game.step(2);
    EXPECT_NEAR(roll(game, wheel), -45, 1) << "half a drag to the right, a quarter turn right";
    EXPECT_GT(game.ok({{"cmd", "vehicle"}, {"path", car}})["steer"].get<float>(), 0.3f);

    game.ok({{"cmd", "drag"}, {"path", wheel}, {"by", {0, 0}}});  // lets go
    game.step(2);
    EXPECT_NEAR(roll(game, wheel), 0, 1e-3);
    EXPECT_NEAR(game.ok({{"cmd", "vehicle"}, {"path", car}})["steer"].get<float>(), 0, 1e-3);
}

TEST(TouchControls, TheJoysticksKnobFollowsThePushAndDrivesTheCar) {
    PlayedGame game;
    race_with_controls(game, 3);
    const std::string stick = "Drivekit/Joystick/Stick", knob = stick + "/Knob";
    ASSERT_TRUE(game.active(knob));
    const json centre = local_position(game, knob);

    game.ok({{"cmd", "drag"}, {"path", stick}, {"by", {0, -200}}, {"hold", true}});  // up: forward
    game.step(2);
    const json pushed = local_position(game, knob);
    EXPECT_NEAR(pushed[1].get<float>() - centre[1].get<float>(), 55, 1)
        << "the knob goes up to the edge of its ring, no further";
    EXPECT_NEAR(pushed[0].get<float>(), centre[0].get<float>(), 1e-3);
    const std::string car = game.player_car();
    EXPECT_GT(game.ok({{"cmd", "vehicle"}, {"path", car}})["gas"].get<float>(), 0.9f);

    game.ok({{"cmd", "drag"}, {"path", stick}, {"by", {0, 0}}});
    game.step(2);
    EXPECT_EQ(local_position(game, knob), centre);
}

}  // namespace
}  // namespace zd::test
