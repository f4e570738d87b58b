// The race camera: behind and above its target, easing after it, catching up after a jump.

#include "platform/render_scene/chase_camera.h"

#include "render_scene_fixture.h"

namespace zd::test {
namespace {

// Places tagged cars and a camera in an engine, runs frames and compares the camera's position
// with its target's. The camera finds its car by tag, so tests create cars first and read
// positions only after frames() has run. Expected places come from the camera's own distance and
// height, which keeps the tests valid when those defaults change.
class Chase : public RenderSceneTest {
protected:
    Object* car(const char* tag, Vec3 position, float yaw) {
        Object* o = engine.create_object(tag);
        o->set_tag(tag);
        o->set_position(position);
        o->set_euler({0, yaw, 0});
        return o;
    }
    ChaseCamera* chase() {
        Object* o = engine.create_object("ChaseCam");
        return o->add_component<ChaseCamera>();
    }
    static void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(Chase, SitsBehindAndAboveThePlayerAndLooksAtIt) {
    car("car", {0, 0, 50}, 0);  // a relay opponent shares the tag: the player comes first
    Object* player = car("Player", {10, 0, 0}, 90);  // heading +x
    ChaseCamera* cam = chase();
    frames();
    const Vec3 at = cam->object().position();
    expect_near(at, {10 - cam->distance, cam->height, 0});
    // The camera aims at a point look_height above the player's origin, not at the origin itself.
    const Vec3 to_target = glm::normalize(player->position() + kUp * cam->look_height - at);
    expect_near(cam->object().forward(), to_target);

    // A pitched car (nose up on a ramp) does not lift the camera's heading.
    player->set_euler({-30, 90, 0});
    // Many frames let any drift caused by the pitch build up and settle before the looser
    // comparison.
    frames(200);
    expect_near(cam->object().position(), {10 - cam->distance, cam->height, 0}, 1e-2f);
}

TEST_F(Chase, EasesAfterItsTargetAndJumpsAfterARespawn) {
    Object* target = car("car", {0, 0, 0}, 0);
    ChaseCamera* cam = chase();
    frames();
    const float start_z = cam->object().position().z;
    // A step of 3 is eased: one frame covers only part of it, and 300 frames close the gap. The
    // later jump to 500 must be covered in a single frame.
    target->set_position({0, 0, 3});
    frames();
    const float moved = cam->object().position().z - start_z;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 3.0f);
    frames(300);
    EXPECT_NEAR(cam->object().position().z, 3 - cam->distance, 1e-3f);

    target->set_position({0, 0, 500});
    frames();
    EXPECT_NEAR(cam->object().position().z, 500 - cam->distance, 1e-3f);
}

TEST_F(Chase, FindsTheNextCarWhenItsTargetIsGone) {
    Object* first = car("car", {0, 0, 0}, 0);
    ChaseCamera* cam = chase();
    frames();
    EXPECT_EQ(cam->followed(), first);
    engine.destroy(first);
    // This frame runs with no car at all, which the camera has to survive before it can pick up
    // the next one.
    frames();
    Object* revived = car("car", {0, 0, 20}, 0);
    frames();
    EXPECT_EQ(cam->followed(), revived);
    // A newly found target is reached at once, without easing over from the old place.
    EXPECT_NEAR(cam->object().position().z, 20 - cam->distance, 1e-3f);
}

}  // namespace
}  // namespace zd::test
