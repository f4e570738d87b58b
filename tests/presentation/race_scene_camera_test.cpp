// The race scene "2" as the game ships it, through the automation driver: the minimap over the
// player's car, the shaking camera and what shakes it, the floodlights that follow the car, and
// the panels' pop-ups and slides.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/math.h"
#include "support/driver_process.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// Reads the first three elements of a driver answer as floats, whether a position, a direction or
// Euler angles in degrees. The array must hold at least three numbers, because indexing a const
// json array does not check its bounds.
Vec3 vec(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Each test gets its own driver process, since the process is a member of the fixture. SetUp opens
// level 2, an even one as the win test needs; a test that wants another level calls load again in
// the same process.
class RaceSceneCameras : public ::testing::Test {
protected:
    void SetUp() override { load(2); }
    void load(int level) {
        // The level number is set before the scene loads, so that it is already in place when the
        // scene's objects start.
        game.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", level}});
        game.ok({{"cmd", "load"}, {"scene", "2"}});
    }
    json get(const std::string& path, const char* component, const char* field) {
        return game.ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    void set(const std::string& path, const char* component, const char* field, json value) {
        game.ok({{"cmd", "set"},
                 {"path", path},
                 {"component", component},
                 {"field", field},
                 {"value", value}});
    }
    json call(const std::string& path, const char* component, const char* method,
              json arg = nullptr) {
        json request = {
            {"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}};
        // A null argument means "no argument": the key is left out altogether, so this helper
        // cannot pass null to a method.
        if (!arg.is_null()) request["arg"] = arg;
        return game.ok(request)["value"];
    }
    // Reads and writes through one command. Without changes it only asks, and with them it moves
    // the object first; the tests take position, rotation, local_scale and forward from the
    // answer.
    json transform(const std::string& path, json changes = json::object()) {
        changes["cmd"] = "transform";
        changes["path"] = path;
        return game.ok(changes);
    }
    void step(int frames) { game.ok({{"cmd", "step"}, {"frames", frames}}); }
    bool active(const std::string& path) {
        // Inactive objects are searched too, because the tests ask about panels and cameras that
        // are still hidden. An absent path records a failure and counts as not active, which keeps
        // found[0] off an empty array.
        const json found =
            game.ok({{"cmd", "find"}, {"path", path}, {"inactive", true}})["objects"];
        EXPECT_EQ(found.size(), 1u) << path;
        return !found.empty() && found[0]["activeInHierarchy"].get<bool>();
    }
    bool camera_enabled(const std::string& path) {
        const json cameras = game.ok({{"cmd", "render"}})["cameras"];
        // A disabled camera has to be listed as well: shook() expects false for the main camera
        // during a shake, and a camera that is not in the list is recorded as a failure.
        for (const auto& c : cameras)
            if (c["path"] == path) return c["enabled"].get<bool>();
        ADD_FAILURE() << "no camera " << path;
        return false;
    }
    // The car's path comes from the running scene, so ask again after each load rather than
    // keeping an old answer.
    std::string player_car() {
        return get("GameStarter", "game_starter", "Player_Car").get<std::string>();
    }
    std::string opponent() {
        return get("GameStarter", "game_starter", "AI_car").get<std::string>();
    }
    // The picture is the shaking camera's, and the main camera's again after 0.8 s.
    bool shook() {
        // The swap is read before any stepping, so the shake must already be showing when shook()
        // is called. The 50 frames that follow are about 0.83 s at 60 a second, just past the 0.8
        // s, and leave the main view restored for the next shake.
        const bool swapped = active(kShaking) && !camera_enabled(kMain);
        step(50);
        EXPECT_FALSE(active(kShaking));
        EXPECT_TRUE(camera_enabled(kMain));
        return swapped;
    }

    static constexpr const char* kMain = "Main Camera";
    // The shaking camera is a child of the main one, and active() asks for the state in the
    // hierarchy. A shake can therefore disable only the parent's Camera component; switching off
    // the parent object would hide the child too.
    static constexpr const char* kShaking = "Main Camera/ShakingCamera";
    static constexpr const char* kMap = "MinimapCamera";
    DriverProcess game{{"--seed", "5"}};
};

TEST_F(RaceSceneCameras, MinimapFollowsTheCarsClimbsAndTurnsButNotItsRollOrPitch) {
    const std::string car = player_car();
    const Vec3 start = vec(transform(car)["position"]);
    // The heading is the yaw the map should show. The third case has the same yaw as the second
    // but adds pitch and roll, which must change nothing.
    struct Case {
        float climb;
        Vec3 car_euler;
        float heading;
    } cases[] = {
        {30, {0, 0, 0}, 0},       // a climb of 30 units
        {30, {0, -90, 0}, -90},   // a quarter turn to the left
        {0, {25, -90, 35}, -90},  // nose down and rolled
        {12, {-20, 135, 40}, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("climb " + std::to_string(c.climb) + " heading " + std::to_string(c.heading));
        // Each case is placed from the start position read once above, so climbs do not add up:
        // the second case is again 30 above the start, not 60.
        transform(car, {{"position", {start.x, start.y + c.climb, start.z}},
                        {"rotation", {c.car_euler.x, c.car_euler.y, c.car_euler.z}}});
        step(1);
        // The yaw may come back as 270 for a heading of -90. The difference is then 360, which
        // std::remainder turns into 0.
        const json placed = transform(car);
        const Vec3 at = vec(placed["position"]);
        // Physics may have nudged the car during the frame: the map follows where it is.
        EXPECT_NEAR(std::remainder(placed["rotation"][1].get<double>() - c.heading, 360), 0, 0.5);
        const json map = transform(kMap);
        const Vec3 above = vec(map["position"]) - at;
        EXPECT_NEAR(above.x, 0, 1e-3);
        // The map hangs 170 above the car wherever the car is, so a climb of 30 lifts both by 30.
        EXPECT_NEAR(above.y, 170, 1e-3);
        EXPECT_NEAR(above.z, 0, 1e-3);
        // Straight down, with the car's heading at the top of the picture.
        const Quat view = quat_from_euler(vec(map["rotation"]));
        const Vec3 down = view * Vec3(0, 0, 1), top = view * Vec3(0, 1, 0);
        // Uses the measured yaw, not the case's. A nudge of half a degree would shift the top
        // direction by about 0.009, well over the 0.001 allowed. For a yaw of -90 the top of the
        // picture points to (-1, 0, 0).
        const float h = glm::radians(placed["rotation"][1].get<float>());
        EXPECT_LT(glm::distance(down, Vec3(0, -1, 0)), 1e-3f);
        EXPECT_LT(glm::distance(top, Vec3(std::sin(h), 0, std::cos(h))), 1e-3f);
    }
}

TEST_F(RaceSceneCameras, TheSceneKeepsItsFogForTheMainViewAroundTheMinimapsPicture) {
    EXPECT_EQ(get(kMap, "Minimap_Cam_Script", "doWeHaveFogInScene"), true);
    // Both cameras are enabled while these frames run, so a fog switched off for the minimap and
    // not put back would show up here as disabled.
    step(3);
    EXPECT_EQ(game.ok({{"cmd", "render"}})["fog"]["enabled"], true);
    EXPECT_TRUE(camera_enabled(kMap));
    EXPECT_TRUE(camera_enabled(kMain));
}

TEST_F(RaceSceneCameras, ShakingCameraTunesItsShakeToItsFieldOfView) {
    struct Case {
        float fov, speed, damper;
    } cases[] = {{60, 25, 2}, {59, 25, 2}, {30, 15, 1}, {10, 8, 0.5f}};
    // A view of 59 gets the same tuning as 60, while 30 and 10 get slower, less damped values. The
    // closing shook() also runs the shake out, so the next case starts from the main view.
    for (const auto& c : cases) {
        SCOPED_TRACE("field of view " + std::to_string(c.fov));
        set(kShaking, "Camera", "fieldOfView", c.fov);
        call(kMain, "shake_Camera", "shakeCam");
        step(1);
        EXPECT_FLOAT_EQ(get(kShaking, "CameraShakeEffect", "fov_value").get<float>(), c.fov);
        EXPECT_FLOAT_EQ(get(kShaking, "CameraShakeEffect", "Speed").get<float>(), c.speed);
        EXPECT_FLOAT_EQ(get(kShaking, "CameraShakeEffect", "RotationDamper").get<float>(),
                        c.damper);
        EXPECT_TRUE(shook());
    }
}

TEST_F(RaceSceneCameras, AirStrikesExplosionsNearbyAndSmashedBoxesShakeTheView) {
    // The stock is stored before the level loads. One strike must take it from 2 to 1, which shows
    // that the button still does its work besides shaking the view.
    game.ok({{"cmd", "prefs_set"}, {"key", "air_strike_count"}, {"type", "int"}, {"value", 2}});
    load(1);
    call("RaceHUD", "InGameGUI", "enable_para_objs");  // the go signal shows the item buttons
    game.ok({{"cmd", "click"}, {"path", "RaceHUD/Controls/Items/AirStrike"}});
    EXPECT_TRUE(shook()) << "the air strike button";
    EXPECT_EQ(
        game.ok({{"cmd", "prefs_get"}, {"key", "air_strike_count"}, {"type", "int"}})["value"], 1)
        << "the strike itself still goes off";

    // The opponent shot down close to the camera.
    const std::string ai = opponent();
    const Vec3 car = vec(transform(player_car())["position"]);
    // Puts the opponent 4 units to the side and 10 along z, about 10.8 from the player's car,
    // before the damage destroys it.
    transform(ai, {{"position", {car.x + 4, car.y, car.z + 10}}});
    call(ai, "CarStatus", "make_damage", 100);
    step(1);
    EXPECT_TRUE(shook()) << "the opponent's explosion";

    // A box that the opponent drops, smashed in front of the car: a level's crate stands in,
    // breaking into what a dropped box breaks into.
    load(3);
    const json crates = game.ok({{"cmd", "find"}, {"name", "Crate_000"}})["objects"];
    ASSERT_EQ(crates.size(), 1u);
    const std::string crate = crates[0]["path"].get<std::string>(), racer = player_car();
    set(crate, "Break", "brokenObject", "combat/smashed_box");
    const Vec3 ahead = vec(transform(racer)["position"]) + Vec3(0, 0.5f, 6);
    transform(crate, {{"position", {ahead.x, ahead.y, ahead.z}}});
    // Reports the trigger contact directly instead of driving the car into the crate, so the test
    // does not depend on steering or physics.
    game.ok(
        {{"cmd", "contact"}, {"a", crate}, {"b", racer}, {"phase", "enter"}, {"kind", "trigger"}});
    step(1);
    EXPECT_TRUE(shook()) << "the smashed box";
}

TEST_F(RaceSceneCameras, TheFloodlightsBesideTheStartTurnToThePlayersCar) {
    const std::string lamp = "Props/Floodlight0/Lamp";
    json players = game.ok({{"cmd", "find"}, {"tag", "Player"}})["objects"];
    ASSERT_EQ(players.size(), 1u);
    const std::string player = players[0]["path"].get<std::string>();
    step(120);
    // Lamp and player are both read after the 120 frames with no step between, so the two belong
    // to the same moment. A dot product over 0.999 allows an error of about 2.5 degrees.
    const json at = transform(lamp);
    const Vec3 toward = glm::normalize(vec(transform(player)["position"]) - vec(at["position"]));
    EXPECT_GT(glm::dot(vec(at["forward"]), toward), 0.999f);
}

TEST_F(RaceSceneCameras, ThePausePanelPopsUpIn34FramesAndTheSuccessTitleSlidesInAndTellsTheHud) {
    call("RaceHUD", "InGameGUI", "enable_para_objs");
    game.ok({{"cmd", "click"}, {"path", "RaceHUD/Controls/PauseButton"}});
    ASSERT_EQ(game.ok({{"cmd", "time"}})["timescale"], 0.0);
    const std::string pause = "RaceHUD/PausePanel";
    step(1);
    EXPECT_LT(transform(pause)["local_scale"][0].get<double>(), 0.7) << "pops up from 0.6";
    // With the frame before, this makes 33 frames, and the next one completes the run. If each
    // paused frame adds the same amount, that amount lies between 1/34 and 1/33.
    step(32);
    EXPECT_LT(get(pause, "popup_scaling", "incrementStep").get<float>(), 1);
    step(1);
    EXPECT_GE(get(pause, "popup_scaling", "incrementStep").get<float>(), 1);
    EXPECT_NEAR(transform(pause)["local_scale"][0].get<double>(), 1, 1e-6);
    game.ok({{"cmd", "click"}, {"path", "RaceHUD/PausePanel/ResumeButton"}});

    // A win on an even level: the title slides in, the rows follow and the HUD, told once,
    // offers the rating.
    const std::string title = "RaceHUD/SuccessPanel/Title";
    game.ok({{"cmd", "contact"},
             {"a", player_car()},
             {"b", game.ok({{"cmd", "find"}, {"tag", "win"}})["objects"][0]["path"]},
             {"phase", "enter"},
             {"kind", "trigger"}});
    // Polls for at most 600 frames, and the assertion below catches a title that has not come by
    // then. The title must exist while hidden, because active() fails on a missing path.
    for (int i = 0; i < 600 && !active(title); ++i) step(1);
    ASSERT_TRUE(active(title));
    step(1);  // the slide's first frame
    const Vec3 rest = vec(get(title, "curveMove", "targetToReach"));
    EXPECT_GT(glm::distance(vec(transform(title)["position"]), rest), 100);
    EXPECT_FALSE(active("RaceHUD/SuccessPanel/Coins"));
    EXPECT_FALSE(active("RaceHUD/SuccessPanel/RatePanel"));
    // Coins stays hidden while the title starts its slide and appears once the step has reached
    // 0.4, well before the slide ends.
    for (int i = 0; i < 600 && !active("RaceHUD/SuccessPanel/Coins"); ++i) step(1);
    EXPECT_GE(get(title, "curveMove", "incrementStep").get<float>(), 0.4f);
    EXPECT_TRUE(active("RaceHUD/SuccessPanel/RatePanel"));
    step(180);
    EXPECT_LT(glm::distance(vec(transform(title)["position"]), rest), 0.5f);
}

// A plain test without the fixture, so it starts no driver process. The script's exit status
// decides: anything but 0 fails.
TEST(RaceSceneGenerator, CommittedSceneIsWhatItWrites) {
    const std::string command = "python3 " ZD_SOURCE_DIR "/tools/scenes/make-race-scene --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/scenes/make-race-scene";
}

}  // namespace
}  // namespace zd::test
