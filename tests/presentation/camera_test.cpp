// The minimap camera, the camera-shake swap and effect, and the look-at behaviour.

#include "platform/render_scene/camera.h"

#include "platform/audio/audio_listener.h"
#include "presentation/camera_shake_effect.h"
#include "presentation/look_at_player.h"
#include "presentation/minimap_cam_script.h"
#include "presentation/shake_camera.h"
#include "presentation/shake_cue.h"
#include "presentation_fixture.h"

namespace zd::presentation_tests {
namespace {

using presentation::CameraShakeEffect;

// Notes whether fog is on as a camera is about to draw (after the hooks before it).
class FogWitness : public Behaviour {
    ZD_COMPONENT(FogWitness, Behaviour)
public:
    static void describe(Describe<FogWitness>&) {}
    std::vector<bool> seen;
    void on_pre_render() override {
        // Read from the engine's settings at draw time, because a change that is undone after the
        // picture would not show between frames.
        seen.push_back(engine().service<RenderSettings>()->fog.enabled);
    }
};

// Unit vector on the ground for a yaw in degrees: 0 gives +z and 90 gives +x.
Vec3 heading(float yaw) {
    return {std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))};
}

class CameraTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        TypeRegistry::instance().add<FogWitness>();
    }
    Object* minimap_following(Object* car) {
        Object* o = make("Minimap");
        // Depth 10 puts the map between the main camera at 0 and the overlay at 20 in the fog
        // test, so there is a picture both before and after it.
        o->add_component<Camera>()->depth = 10;
        o->add_component<presentation::Minimap_Cam_Script>()->player_obj = ref(car);
        return o;
    }
};

TEST_F(CameraTest, MinimapHoversAboveTheCarWithItsHeadingUpIgnoringPitchAndRoll) {
    Object* car = make("Car");
    // One map serves all the cases in turn, so each pose has to replace the previous one
    // completely.
    Object* map = minimap_following(car);
    struct Case {
        const char* what;
        Vec3 position, euler;
        float heading;
    } cases[] = {
        {"level", {10, 5, -20}, {0, 30, 0}, 30},
        {"climbed 30", {10, 35, -20}, {0, 30, 0}, 30},
        {"turned 90 left", {10, 35, -20}, {0, -60, 0}, -60},
        {"rolled", {10, 35, -20}, {0, -60, 40}, -60},
        {"pitched", {10, 35, -20}, {25, -60, 0}, -60},
        {"pitched and rolled", {-4, 2, 7}, {-30, 200, 75}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        car->set_position(c.position);
        car->set_euler(c.euler);
        frames(1);
        const Vec3 at = map->position();
        EXPECT_NEAR(at.x, c.position.x, 1e-4);
        EXPECT_NEAR(at.y, c.position.y + 170, 1e-4);
        EXPECT_NEAR(at.z, c.position.z, 1e-4);
        EXPECT_LT(glm::distance(map->forward(), Vec3(0, -1, 0)), 1e-4) << "looks straight down";
        // The map looks straight down, so its up vector lies flat and must equal the car's yaw
        // direction. For the last case, yaw 200, that is (-0.34, 0, -0.94), whatever the pitch and
        // roll.
        EXPECT_LT(glm::distance(map->up(), heading(c.heading)), 1e-4) << "heading at the top";
    }

    engine.destroy(car);
    frames(1);
    // The last case had the car at y = 2, and 2 + 170 = 172.
    EXPECT_NEAR(map->position().y, 172, 1e-4) << "a lost car leaves the map where it was";
}

// The race spawns the player's car, so the map in the race scene has none set: it follows the
// car that carries the object tagged "Player", and the revived car after a loss.
TEST_F(CameraTest, MinimapWithoutACarFollowsThePlayersCarAndItsRevivedCopy) {
    auto player_car = [&](Vec3 at) {
        Object* car = make("PlayerCar");
        car->set_position(at);
        Object* player = make("Player", car);
        player->set_tag("Player");
        // The tagged object sits off the car's origin, which tells apart following the car from
        // following the tag: the map is expected at 40 + 170 = 210, not at 210.9.
        player->set_local_position({0, 0.9f, -0.3f});
        return car;
    };
    Object* map = minimap_following(nullptr);
    frames(1);
    EXPECT_EQ(map->position(), Vec3(0)) << "no car yet";
    Object* car = player_car({5, 40, 8});
    frames(1);
    EXPECT_LT(glm::distance(map->position(), Vec3(5, 210, 8)), 1e-4f);
    // The map has already found this car, so losing it must start a new search instead of leaving
    // the map tied to an object that is gone.
    engine.destroy(car);
    frames(1);
    player_car({-3, 45, 60});
    frames(1);
    EXPECT_LT(glm::distance(map->position(), Vec3(-3, 215, 60)), 1e-4f);
}

TEST_F(CameraTest, FogStaysOutOfTheMinimapPictureOnly) {
    // The scene without fog shows that the earlier setting is restored; simply switching fog on
    // after the map would fail there.
    for (bool scene_fog : {true, false}) {
        SCOPED_TRACE(scene_fog ? "scene with fog" : "scene without fog");
        render.settings().fog.enabled = scene_fog;
        Object* car = make("Car");
        Object* map = minimap_following(car);
        // Added after the minimap script, so the witness's hook runs once the script has made its
        // change for this camera.
        auto* in_map = map->add_component<FogWitness>();
        Object* main = make("Main");
        main->add_component<Camera>()->depth = 0;
        auto* in_main = main->add_component<FogWitness>();
        Object* overlay = make("Overlay");
        overlay->add_component<Camera>()->depth = 20;
        auto* after_map = overlay->add_component<FogWitness>();

        frames(3);
        // One entry for each of the three frames, so a camera drawn twice or skipped fails as
        // well.
        EXPECT_EQ(in_main->seen, std::vector<bool>(3, scene_fog));
        EXPECT_EQ(in_map->seen, std::vector<bool>(3, false));
        EXPECT_EQ(after_map->seen, std::vector<bool>(3, scene_fog)) << "restored after the map";
        EXPECT_EQ(render.settings().fog.enabled, scene_fog);
        for (Object* o : {car, map, main, overlay}) engine.destroy(o);
        frames(1);
    }
}

TEST_F(CameraTest, ShakeTunesItselfToTheFieldOfView) {
    struct Case {
        // The expected values fall in bands: 59 is tuned like 60, while the narrower views at 30
        // and 10 shake slower and with a smaller damper.
        float fov, speed, damper;
    } cases[] = {{60, 25, 2}, {59, 25, 2}, {30, 15, 1}, {10, 8, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("field of view " + std::to_string(c.fov));
        Object* cam = make("ShakingCamera");
        cam->add_component<Camera>()->field_of_view = c.fov;
        auto* shake = cam->add_component<CameraShakeEffect>();
        EXPECT_TRUE(shake->isPlaying);
        frames(1);
        EXPECT_EQ(shake->fov_value, c.fov);
        EXPECT_EQ(shake->Speed, c.speed);
        EXPECT_EQ(shake->RotationDamper, c.damper);
        EXPECT_FALSE(shake->isPlaying);
        // The component switches itself off once the shake is under way; the shake itself runs on
        // as a sequence of the engine, so enabling the component again is how to ask for another.
        EXPECT_FALSE(shake->enabled()) << "idle until requested again";
        engine.destroy(cam);
        frames(1);
    }
}

TEST_F(CameraTest, ShakeWobblesAndFadesBackToItsBase) {
    Object* cam = make("ShakingCamera");
    // A tilted start makes the return meaningful: a shake that faded to no rotation at all would
    // miss this base.
    cam->set_euler({10, 20, 0});
    const Quat base = cam->rotation();
    cam->add_component<Camera>();
    auto* shake = cam->add_component<CameraShakeEffect>();
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The widest angle over the whole second is kept, because a wobble may be passing through
        // its base at any single frame.
        widest = std::max(widest, angle_between(cam->rotation(), base));
    }
    EXPECT_GT(widest, 0.5f) << "the camera shook";
    // With the 60 above this makes 130 frames, about 2.2 s, by which time the shake's sequence
    // must also have ended.
    frames(70);
    EXPECT_LT(angle_between(cam->rotation(), base), 0.2f) << "faded out over Duration";
    EXPECT_EQ(engine.running_sequences(), 0u);

    // A newer shake ends the older one at its next step.
    shake->set_enabled(true);
    frames(1);
    Object* other = make("OtherShakingCamera");
    other->add_component<Camera>();
    auto* newer = other->add_component<CameraShakeEffect>();
    // The newcomer clears the older effect's flag as soon as it is added, before a frame has run.
    // The older sequence sees that at its next step and stops, so two frames later one is left.
    EXPECT_FALSE(shake->canUpdate);
    EXPECT_TRUE(newer->canUpdate);
    frames(2);
    EXPECT_EQ(engine.running_sequences(), 1u);
}

TEST_F(CameraTest, ShakeCamHandsThePictureOverForEightTenthsOfAScaledSecond) {
    Object* main = make("Main");
    main->set_position({1, 2, 3});
    main->set_euler({5, 40, 0});
    auto* main_camera = main->add_component<Camera>();
    auto* listener = main->add_component<AudioListener>();
    auto* swap = main->add_component<presentation::shake_Camera>();
    Object* shaking = make("Shaking");
    shaking->set_position({50, 0, 0});
    shaking->add_component<Camera>();
    auto* effect = shaking->add_component<CameraShakeEffect>();
    // The shaking camera waits inactive, so its effect does not start until the swap switches it
    // on.
    shaking->set_active(false);
    swap->shakingCam = ref(shaking);
    frames(1);

    set_time_scale(0);  // shaken on the pause panel: the hand-back waits for time to run
    swap->shakeCam();
    EXPECT_TRUE(shaking->active_self());
    EXPECT_FALSE(main_camera->enabled());
    EXPECT_FALSE(listener->enabled());
    const Quat still = shaking->rotation();
    // Two real seconds, well over the 0.8 s of the hand-over, and the shaking camera must still
    // have the picture: the wait counts scaled time, which stands still.
    frames(120);
    EXPECT_TRUE(shaking->active_self());
    EXPECT_FALSE(effect->enabled()) << "the shake began";
    EXPECT_LT(angle_between(shaking->rotation(), still), 1e-3f) << "no frame time, no shake";

    set_time_scale(1);
    // The checks bracket the 0.8 s: not yet handed back at 0.75, handed back by 0.85.
    seconds(0.75);
    EXPECT_FALSE(main_camera->enabled());
    seconds(0.1);
    EXPECT_TRUE(main_camera->enabled());
    EXPECT_TRUE(listener->enabled());
    EXPECT_FALSE(shaking->active_self());
    // The shaking camera was placed at (50, 0, 0), so matching the main camera shows that the swap
    // copied the pose across.
    EXPECT_LT(glm::distance(shaking->position(), main->position()), 1e-5f);
    EXPECT_LT(angle_between(shaking->rotation(), main->rotation()), 1e-3f);

    // The next shake starts from the main camera's view.
    swap->shakeCam();
    // The effect had switched itself off during the first shake, so the swap has to enable it
    // again; activating the object alone would leave it idle.
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(effect->isPlaying);
}

TEST_F(CameraTest, LookAtPlayerTurnsATenthOfTheWayEachFrame) {
    Object* player = make("Player");
    player->set_tag("Player");
    player->set_position({10, 0, 0});
    Object* watcher = make("Watcher");
    auto* look = watcher->add_component<presentation::look_at_player>();
    const Quat facing = look_rotation({1, 0, 0});
    frames(1);
    // The watcher starts 90 degrees away from the player, and a tenth of that is 9, which leaves
    // 81. A hundred frames more leave 81 · 0.9^100, about 0.002 degrees.
    EXPECT_NEAR(angle_between(watcher->rotation(), facing), 81, 0.01);
    frames(100);
    EXPECT_LT(angle_between(watcher->rotation(), facing), 0.01f);

    engine.destroy(player);
    frames(1);
    const Quat kept = watcher->rotation();
    frames(5);
    // The reference reads as empty once the player is destroyed, and without a target the watcher
    // keeps its rotation.
    EXPECT_EQ(look->player.get(), nullptr);
    EXPECT_LT(angle_between(watcher->rotation(), kept), 1e-4f);

    // A revived car brings a new player object, and the watcher turns to it.
    Object* revived = make("Player");
    revived->set_tag("Player");
    revived->set_position({0, 0, -10});
    frames(100);
    EXPECT_LT(angle_between(watcher->rotation(), look_rotation({0, 0, -1})), 0.01f);
}

// Explosions and smashed crates shake the main view when they happen close enough to it.
TEST_F(CameraTest, ShakeCueShakesTheMainCameraWithinItsRange) {
    struct Case {
        // The main camera stands at the origin, so `distance` is simply the blast's z. A range of
        // 0 means no limit, which is why a blast 900 away still shakes the view.
        float range, distance;
        bool shakes;
    } cases[] = {{40, 10, true}, {40, 39.9f, true}, {40, 41, false}, {0, 900, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("range " + std::to_string(c.range) + " at " + std::to_string(c.distance));
        Object* main = make("Main");
        main->add_component<Camera>();
        auto* swap = main->add_component<presentation::shake_Camera>();
        // As a child of the main camera it goes when that is destroyed, so the clean-up below does
        // not name it.
        Object* shaking = make("Shaking", main);
        shaking->add_component<Camera>();
        shaking->add_component<CameraShakeEffect>();
        shaking->set_active(false);
        swap->shakingCam = ref(shaking);
        Object* blast = make("Blast");
        blast->set_position({0, 0, c.distance});
        blast->add_component<presentation::ShakeCue>()->range = c.range;
        frames(1);
        EXPECT_EQ(shaking->active_self(), c.shakes);
        // Both ends of the hand-over are checked: the main camera is off exactly when the shaking
        // one is on, and a cue out of range touches neither.
        EXPECT_EQ(main->get_component<Camera>()->enabled(), !c.shakes);
        engine.destroy(main);
        engine.destroy(blast);
        frames(1);
    }
}

}  // namespace
}  // namespace zd::presentation_tests
