/*
 * Checks how bodies fall and how box colliders overlap, each through a table of cases run in one
 * engine. A fall is read back as a change of the anchored position in canvas units, while collider
 * distances and query points are in screen pixels. Gravity and the screen size are static state,
 * which UiTest::SetUp sets again before each test.
 */
#include "platform/ui/physics_2d.h"

#include "ui_fixture.h"

namespace zd::test {
namespace {

using Physics2DTest = UiTest;

TEST_F(Physics2DTest, BodiesFallUnderTheGlobalGravity) {
    const struct {
        const char* name;
        Vec2 gravity;
        float scale;
        bool kinematic;
        float drop;  // after one second
    } cases[] = {
        {"default gravity", {0, -9.81f}, 1, false, 4.905f},
        {"twice the gravity scale", {0, -9.81f}, 2, false, 9.81f},
        {"no gravity in the menu", {0, 0}, 1, false, 0},
        {"kinematic", {0, -9.81f}, 1, true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Physics2D::set_gravity(k.gravity);
        Object* root = canvas();
        Object* level = box(root, "Level", {0, 100}, {80, 80});
        auto* body = level->add_component<Rigidbody2D>();
        body->gravity_scale = k.scale;
        body->is_kinematic = k.kinematic;
        frames(60);
        // Semi-implicit steps land a little below the exact half g t squared.
        EXPECT_NEAR(rect_transform_of(*level).anchored_position().y, 100 - k.drop,
                    0.02f * k.drop + 1e-4f);
        engine.destroy(root);
        frames(1);
    }
}

TEST_F(Physics2DTest, CollidersOverlapAndMeasureTheirGap) {
    ui::set_screen(1920, 1080);  // colliders scale with the canvas, like their buttons
    Object* root = canvas();
    auto collider = [&](const char* name, Vec2 centre) {
        auto* c = box(root, name, centre, {80, 80})->add_component<BoxCollider2D>();
        c->size = {80, 80};
        return c;
    };
    BoxCollider2D* middle = collider("Middle", {0, 0});
    // At 1920 x 1080 a canvas unit is 1.5 pixels, so each box is 120 pixels wide. Centres 60 units
    // apart are 90 pixels apart, and 90 - 120 gives -30: a negative distance is the depth of the
    // overlap. Boxes 80 units apart touch at distance 0, which does not count as overlapping.
    const struct {
        Vec2 centre;
        bool overlaps;
        float distance;  // pixels
    } cases[] = {
        {{60, 0}, true, -30},  {{80, 0}, false, 0},
        {{100, 0}, false, 30}, {{100, 100}, false, std::sqrt(2.0f) * 30},
        {{0, -70}, true, -15},
    };
    for (const auto& k : cases) {
        BoxCollider2D* other = collider("Other", k.centre);
        EXPECT_EQ(middle->overlaps(*other), k.overlaps) << k.centre.x << "," << k.centre.y;
        EXPECT_NEAR(middle->distance(*other), k.distance, 1e-3f);
        other->set_enabled(false);
    }
    // Middle spans 900 to 1020 by 480 to 600 pixels, and the boxes called Other are disabled by
    // now.
    EXPECT_EQ(Physics2D::overlap_point(engine, {960, 540}), (std::vector<BoxCollider2D*>{middle}));
    EXPECT_TRUE(Physics2D::overlap_point(engine, {900, 300}).empty());
}

}  // namespace
}  // namespace zd::test
