// Bodies in the world: lifetime, motion kinds, gravity, constraints, shapes and scale.

#include "platform/physics/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/bodies.h"

namespace zd::phys {
namespace {

using namespace test;

// Id 0 is never handed out, so it can stand for no body. Reads on a destroyed id give zero values,
// and since the second body gets a fresh id, a stale one cannot reach it by accident.
TEST(PhysicsWorld, IdsAreNeverReusedAndDestroyedBodiesReadAsGone) {
    World world;
    BodyDesc desc = box({0, 5, 0});
    desc.user = 77;
    const BodyId first = world.create_body(desc);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(world.user(first), 77u);
    world.destroy_body(first);
    EXPECT_FALSE(world.exists(first));
    EXPECT_EQ(world.user(first), 0u);
    const BodyId second = world.create_body(desc);
    EXPECT_NE(second, first);
    // Calls on a destroyed id are harmless.
    world.set_velocity(first, {1, 0, 0});
    world.destroy_body(first);
    EXPECT_EQ(world.position(first), glm::vec3(0));
    EXPECT_TRUE(world.exists(second));
}

TEST(PhysicsWorld, DynamicBodyFallsAndRestsOnStaticGround) {
    World world;
    world.create_body(ground());
    const BodyId falling = world.create_body(box({0, 10, 0}));
    // Sixty steps make one second. Stepping adds the speed before moving, so the body drops about
    // 4.99 instead of the exact 4.905, which the tolerance of 0.15 has to cover.
    run(world, 60);
    EXPECT_NEAR(world.position(falling).y, 10 - 0.5f * 9.81f, 0.15f);  // free fall for 1 s
    run(world, 300);
    EXPECT_NEAR(world.position(falling).y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(world.velocity(falling)), 0, 0.05f);
}

TEST(PhysicsWorld, GravityCanBeSwitchedPerBodyAndChangedForTheWorld) {
    World world;
    const BodyId floating = world.create_body(box({0, 10, 0}));
    const BodyId falling = world.create_body(box({5, 10, 0}));
    world.set_use_gravity(floating, false);
    EXPECT_FALSE(world.use_gravity(floating));
    run(world, 30);
    // Compared as equal floats, because a body without gravity must not drift at all. The other
    // box has dropped about 1.27 by now.
    EXPECT_FLOAT_EQ(world.position(floating).y, 10);
    EXPECT_LT(world.position(falling).y, 9.5f);

    world.set_gravity({0, 5, 0});
    EXPECT_EQ(world.gravity(), glm::vec3(0, 5, 0));
    // The box is already falling at about 4.9, so the test measures the change in speed: 5 upward
    // over one second.
    const float before = world.velocity(falling).y;
    run(world, 60);
    EXPECT_NEAR(world.velocity(falling).y - before, 5, 0.05f);
    EXPECT_FLOAT_EQ(world.position(floating).y, 10);

    world.set_use_gravity(floating, true);  // now falls upward with the world's gravity
    run(world, 30);
    EXPECT_GT(world.position(floating).y, 10.5f);
}

// A kinematic body is driven by set_transform before each step, and its reported velocity comes
// from the distance between targets. 120 moves of 0.05 take it from -3 to 3, which puts its front
// face at 3.5, so the crate's centre must end beyond that.
TEST(PhysicsWorld, KinematicBodyFollowsItsTargetsAndPushesDynamicBodies) {
    World world;
    world.create_body(ground());
    BodyDesc pusher_desc = box({-3, 0.5f, 0}, {0.5f, 0.5f, 2});
    pusher_desc.kinematic = true;
    const BodyId pusher = world.create_body(pusher_desc);
    const BodyId crate = world.create_body(box({0, 0.5f, 0}, glm::vec3(0.5f), 5));
    run(world, 10);
    for (int i = 1; i <= 120; ++i) {
        world.set_transform(pusher, {-3 + i * 0.05f, 0.5f, 0}, glm::quat(1, 0, 0, 0));
        world.step(1.f / 60);
    }
    EXPECT_NEAR(world.position(pusher).x, 3, 1e-4f);
    EXPECT_NEAR(world.velocity(pusher).x, 3, 0.01f);  // 0.05 per step at 60 Hz
    EXPECT_GT(world.position(crate).x, 3.5f);
    EXPECT_NEAR(world.position(pusher).y, 0.5f, 1e-4f);  // neither gravity nor the crate move it
}

// Two ways of holding a body still, kinematic and mass 0, are undone on live bodies. Half a second
// of free fall then takes both from 10 to about 8.7.
TEST(PhysicsWorld, SwitchingKinematicAndMassChangesHowABodyMoves) {
    World world;
    BodyDesc held = box({0, 10, 0});
    held.kinematic = true;
    const BodyId a = world.create_body(held);
    const BodyId b = world.create_body(box({5, 10, 0}, glm::vec3(0.5f), 0));  // static
    run(world, 30);
    EXPECT_FLOAT_EQ(world.position(a).y, 10);
    EXPECT_FLOAT_EQ(world.position(b).y, 10);

    world.set_kinematic(a, false);
    world.set_mass(b, 2);
    EXPECT_FALSE(world.kinematic(a));
    EXPECT_FLOAT_EQ(world.mass(b), 2);
    run(world, 30);
    EXPECT_LT(world.position(a).y, 9);
    EXPECT_LT(world.position(b).y, 9);

    world.set_kinematic(a, true);  // caught again: stays where it is
    // Read before any further step, so speed left over from the fall would show up as a
    // difference.
    const float caught_at = world.position(a).y;
    run(world, 30);
    EXPECT_FLOAT_EQ(world.position(a).y, caught_at);
}

TEST(PhysicsWorld, ConstraintsFreezeTheChosenAxes) {
    World world;
    const BodyId body = world.create_body(box({0, 10, 0}));
    world.set_constraints(body, FreezePosX | FreezePosY | FreezeRotY);
    EXPECT_EQ(world.constraints(body), unsigned(FreezePosX | FreezePosY | FreezeRotY));
    // The impulse pushes equally along x and z, so the frozen x axis can be told from the free z
    // axis, where half a second at 10 should cover about 5. The spin is likewise given to both x
    // and y, with y frozen.
    world.add_force(body, {10, 0, 10}, true);
    world.set_angular_velocity(body, {2, 2, 0});
    run(world, 30);
    EXPECT_FLOAT_EQ(world.position(body).x, 0);
    EXPECT_FLOAT_EQ(world.position(body).y, 10);  // gravity is blocked too
    EXPECT_GT(world.position(body).z, 4);
    EXPECT_NEAR(world.angular_velocity(body).y, 0, 1e-6f);
    EXPECT_GT(std::abs(world.angular_velocity(body).x), 1);

    // Clearing the mask on a live body must give it back to gravity without recreating it.
    world.set_constraints(body, 0);
    run(world, 30);
    EXPECT_LT(world.position(body).y, 9);
}

struct RestCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    ShapeDesc shape;
    glm::vec3 scale;
    float rest_height;  // of the body's origin on a ground at y = 0
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeRest : public testing::TestWithParam<RestCase> {};

// The body drops from y 4 and has 400 steps, more than six seconds, to settle. The final height
// then shows the collider's real size and offset, with the body's scale applied.
TEST_P(ShapeRest, BodyComesToRestAtItsColliderHeight) {
    World world;
    world.create_body(ground());
    BodyDesc desc;
    desc.shapes = {GetParam().shape};
    desc.scale = GetParam().scale;
    desc.mass = 1;
    desc.position = {0, 4, 0};
    const BodyId body = world.create_body(desc);
    run(world, 400);
    EXPECT_NEAR(world.position(body).y, GetParam().rest_height, 0.03f);
}

// The roll turns the shape about z, so 90 degrees lays an upright capsule along x. The height is
// the full length: the cylinder of 1.2 rests at 0.6. A sphere has no use for it.
ShapeDesc shape_of(ShapeKind kind, float radius, float height, float roll_deg = 0) {
    ShapeDesc shape;
    shape.kind = kind;
    shape.radius = radius;
    shape.height = height;
    shape.rotation = glm::angleAxis(glm::radians(roll_deg), glm::vec3(0, 0, 1));
    return shape;
}

// The offset box sits 1 above the origin, so its underside is at +0.5 and the origin comes to rest
// at -0.5. The scaled capsule shows that its radius takes the larger of the scales across its
// axis: z is doubled, so 0.3 becomes 0.6.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRest,
    testing::Values(
        RestCase{"Box", test::box_shape({0.5f, 0.25f, 0.5f}), glm::vec3(1), 0.25f},
        RestCase{"BoxScaled", test::box_shape(glm::vec3(0.5f)), {1, 3, 1}, 1.5f},
        RestCase{"BoxOffsetCenter", test::box_shape(glm::vec3(0.5f), {0, 1, 0}), glm::vec3(1),
                 -0.5f},
        RestCase{"Sphere", shape_of(ShapeKind::Sphere, 0.4f, 1), glm::vec3(1), 0.4f},
        RestCase{"SphereScaled", shape_of(ShapeKind::Sphere, 0.5f, 1), glm::vec3(2), 1.0f},
        RestCase{"CapsuleLying", shape_of(ShapeKind::Capsule, 0.3f, 2, 90), glm::vec3(1), 0.3f},
        RestCase{"CapsuleLyingScaled", shape_of(ShapeKind::Capsule, 0.3f, 2, 90), {1, 1, 2}, 0.6f},
        RestCase{"Cylinder", shape_of(ShapeKind::Cylinder, 0.5f, 1.2f), glm::vec3(1), 0.6f}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsWorld, ScaleChangeResizesTheCollider) {
    World world;
    world.create_body(ground());
    const BodyId body = world.create_body(box({0, 0.5f, 0}));
    run(world, 60);
    // Doubling the size leaves the box sunk 0.5 into the ground. The following steps must push it
    // out until its centre is at 1 and its top at 2, where the ray then finds it.
    world.set_scale(body, glm::vec3(2));
    EXPECT_EQ(world.scale(body), glm::vec3(2));
    run(world, 200);
    EXPECT_NEAR(world.position(body).y, 1.0f, 0.03f);
    EXPECT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10).has_value());
    EXPECT_NEAR(world.raycast({0, 5, 0}, {0, -1, 0}, 10)->point.y, 2.0f, 0.03f);
}

// A flat square of two triangles, wound so that their normals point up. The mass is left at its
// default, so a caller who wants a moving mesh has to set it.
BodyDesc quad_mesh(float half, float y) {
    ShapeDesc mesh;
    mesh.kind = ShapeKind::Mesh;
    mesh.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    mesh.indices = {0, 2, 1, 0, 3, 2};
    BodyDesc desc;
    desc.shapes = {mesh};
    return desc;
}

TEST(PhysicsWorld, StaticTriangleMeshCarriesBodies) {
    World world;
    world.create_body(quad_mesh(50, 1));
    const BodyId body = world.create_body(box({3, 4, 3}));
    run(world, 300);
    EXPECT_NEAR(world.position(body).y, 1.5f, 0.03f);
}

TEST(PhysicsWorld, BrokenMeshIsSkippedWithoutBreakingTheBody) {
    World world;
    BodyDesc broken = quad_mesh(50, 1);
    // The mesh has four vertices, so index 9 rules it out. The second shape, with its top at y 0,
    // tells the outcomes apart: the falling box rests at 0.5 on it, but would rest at 1.5 on the
    // mesh.
    broken.shapes[0].indices = {0, 1, 9};  // index out of range
    broken.shapes.push_back(test::box_shape({5, 0.5f, 5}, {0, -0.5f, 0}));
    const BodyId floor = world.create_body(broken);
    const BodyId body = world.create_body(box({0, 4, 0}));
    run(world, 300);
    EXPECT_TRUE(world.exists(floor));
    EXPECT_NEAR(world.position(body).y, 0.5f, 0.03f);  // landed on the box, not the mesh
}

TEST(PhysicsWorld, MovingMeshCollidesAsItsHull) {
    World world;
    world.create_body(ground());
    BodyDesc rock = quad_mesh(1, 0);
    // No triangle uses this vertex. It counts because the hull is built from the points, and it
    // gives the flat square a volume.
    rock.shapes[0].vertices.push_back({0, 1, 0});  // a pyramid
    rock.mass = 1;
    rock.position = {0, 3, 0};
    const BodyId body = world.create_body(rock);
    run(world, 300);
    EXPECT_NEAR(world.position(body).y, 0, 0.05f);
}

// Layer 0 is named from the start. An unknown name gives -1 and an index out of range gives an
// empty name, so neither lookup fails.
TEST(PhysicsWorld, LayerNamesAreProjectSettings) {
    World world;
    EXPECT_EQ(world.layer_index("Default"), 0);
    EXPECT_EQ(world.layer_index("Ground"), -1);
    world.set_layer_name(9, "Ground");
    EXPECT_EQ(world.layer_index("Ground"), 9);
    EXPECT_EQ(world.layer_name(9), "Ground");
    EXPECT_EQ(world.layer_name(40), "");
    world.set_layer_name(40, "Nowhere");  // out of range: ignored
    EXPECT_EQ(world.layer_index("Nowhere"), -1);
}

// Each run builds its own world, so nothing carries over. The positions are compared exactly,
// without a tolerance: in a tumbling pile a tiny difference would soon grow.
TEST(PhysicsWorld, SameInputsGiveTheSamePositions) {
    auto simulate = [] {
        World world;
        world.create_body(ground());
        std::vector<BodyId> ids;
        for (int i = 0; i < 12; ++i) {
            BodyDesc desc = box({0.3f * (i % 3), 1 + 1.1f * i, 0.2f * (i % 2)});
            desc.rotation = glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 1, 0)));
            ids.push_back(world.create_body(desc));
        }
        world.add_explosion_force(ids[3], 400, {0, 0, 0}, 20, 1);
        run(world, 240);
        std::vector<glm::vec3> out;
        for (BodyId id : ids) out.push_back(world.position(id));
        return out;
    };
    EXPECT_EQ(simulate(), simulate());
}

}  // namespace
}  // namespace zd::phys
