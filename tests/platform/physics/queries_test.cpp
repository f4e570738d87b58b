// Ray casts, overlap spheres and explosion forces.

#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/bodies.h"
#include "platform/physics/world.h"

namespace zd::phys {
namespace {

using namespace test;

constexpr int kGroundLayer = 9;

// A ground on its own layer, a crate on it, a trigger above the crate.
struct RayScene {
    RayScene() {
        world.set_layer_name(kGroundLayer, "Ground");
        BodyDesc floor_desc = on_layer(ground(), kGroundLayer);
        floor_desc.user = 1;
        floor = world.create_body(floor_desc);
        BodyDesc crate_desc = box({0, 0.5f, 0}, glm::vec3(0.5f), 0);
        crate_desc.user = 2;
        crate = world.create_body(crate_desc);
        zone = world.create_body(trigger_box({0, 3, 0}, glm::vec3(1)));
    }
    World world;
    BodyId floor, crate, zone;
};

TEST(PhysicsQueries, RaycastHonoursLayerMasksTriggersAndIgnore) {
    RayScene s;
    // A direction of length 2 must still give distances in world units: the crate is reported at
    // 9, not at 4.5.
    const glm::vec3 top(0, 10, 0), down(0, -2, 0);  // direction need not be unit length
    // An expected body of 0 means that the ray must miss, and the distance is then not looked at.
    // The last case asks for layer 5, where the scene has put nothing.
    struct Case {
        std::uint32_t mask;
        bool triggers;
        BodyId ignore;
        BodyId expected;
        float distance;
    } cases[] = {
        {kAllLayers, false, 0, s.crate, 9},
        {kAllLayers, true, 0, s.zone, 6},
        {1u << kGroundLayer, true, 0, s.floor, 10},
        {std::uint32_t(1u << s.world.layer_index("Ground")), false, 0, s.floor, 10},
        {kAllLayers, false, s.crate, s.floor, 10},
        {1u << 5, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
        const auto hit = s.world.raycast(top, down, 50, c.mask, c.triggers, c.ignore);
        if (c.expected == 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, c.expected);
        EXPECT_EQ(hit->user, s.world.user(c.expected));
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        EXPECT_NEAR(hit->point.y, 10 - c.distance, 0.01f);
        EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    }
}

// The crate's top is 9 below the start, so a reach of 8.5 misses and 9.5 hits. An infinite reach
// is valid input, while a zero direction or a negative reach gives no hit rather than an error.
TEST(PhysicsQueries, RaycastRespectsDistanceAndDegenerateInput) {
    RayScene s;
    EXPECT_FALSE(s.world.raycast({0, 10, 0}, {0, -1, 0}, 8.5f).has_value());
    EXPECT_TRUE(s.world.raycast({0, 10, 0}, {0, -1, 0}, 9.5f).has_value());
    const float endless = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(s.world.raycast({30, 500, 0}, {0, -1, 0}, endless).has_value());
    EXPECT_FALSE(s.world.raycast({0, 10, 0}, {0, 0, 0}, 20).has_value());
    EXPECT_FALSE(s.world.raycast({0, 10, 0}, {0, -1, 0}, -1).has_value());
    EXPECT_FALSE(s.world.raycast({0, 10, 0}, {0, 1, 0}, 100).has_value());
}

TEST(PhysicsQueries, RaycastAllListsEachBodyOnceNearestFirst) {
    RayScene s;
    // Two child boxes in one body, with tops at y 5.2 and 6.2. The ray passes through both, but
    // the body may be listed once, at its nearer hit: 10 - 6.2 = 3.8.
    BodyDesc compound;
    compound.shapes = {test::box_shape(glm::vec3(0.2f), {0, 0, 0}),
                       test::box_shape(glm::vec3(0.2f), {0, 1, 0})};
    compound.position = {0, 5, 0};
    const BodyId tower = s.world.create_body(compound);
    const auto hits = s.world.raycast_all({0, 10, 0}, {0, -1, 0}, 50, kAllLayers, true);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].body, tower);
    EXPECT_NEAR(hits[0].distance, 3.8f, 0.01f);  // the upper child
    EXPECT_EQ(hits[1].body, s.zone);
    EXPECT_EQ(hits[2].body, s.crate);
    EXPECT_EQ(hits[3].body, s.floor);
    EXPECT_EQ(s.world.raycast_all({0, 10, 0}, {0, -1, 0}, 50, 1u << kGroundLayer).size(), 1u);
}

TEST(PhysicsQueries, OverlapSphereFindsTouchingBodiesByMask) {
    RayScene s;
    const BodyId far_crate = s.world.create_body(box({20, 0.5f, 0}, glm::vec3(0.5f), 0));
    // The sphere spans y -1.5 to 3.5, so it reaches the floor and the zone's underside at 2.
    // Triggers are found without asking for them, and the expected list is in order of creation.
    EXPECT_EQ(s.world.overlap_sphere({0, 1, 0}, 2.5f),
              (std::vector<BodyId>{s.floor, s.crate, s.zone}));
    EXPECT_EQ(s.world.overlap_sphere({0, 1, 0}, 2.5f, ~(1u << kGroundLayer)),
              (std::vector<BodyId>{s.crate, s.zone}));
    // This sphere spans y 0.9 to 1.5: it dips into the crate's top at 1 but stays clear of the
    // floor at 0 and the zone at 2.
    EXPECT_EQ(s.world.overlap_sphere({0, 1.2f, 0}, 0.3f), (std::vector<BodyId>{s.crate}));
    EXPECT_EQ(s.world.overlap_sphere({20, 2, 0}, 1.2f), (std::vector<BodyId>{far_crate}));
    // A disabled body still exists but drops out of queries at once, with no step in between.
    s.world.set_enabled(far_crate, false);
    EXPECT_TRUE(s.world.overlap_sphere({20, 2, 0}, 1.2f).empty());
}

TEST(PhysicsQueries, ExplosionPushesAwayFallsOffAndLifts) {
    World world;
    // Without gravity the velocities after the step come from the explosion alone, which lets the
    // body outside the radius be compared with exact zero.
    world.set_gravity({0, 0, 0});
    const BodyId near_body = world.create_body(box({2, 0, 0}));
    const BodyId far_body = world.create_body(box({6, 0, 0}));
    const BodyId outside = world.create_body(box({0, 0, 12}));
    const BodyId lifted = world.create_body(box({-4, 0, 0}));
    for (BodyId id : {near_body, far_body, outside}) {
        world.add_explosion_force(id, 1000, {0, 0, 0}, 10, 0);
    }
    // Lift lowers the centre for the direction only. The falloff still uses the real distance of
    // 4, giving 1 - 4 / 10 = 0.6 and a speed of 12; measured from the lowered centre it would be
    // about 0.43.
    world.add_explosion_force(lifted, 1000, {0, 0, 0}, 10, 4);
    world.step(0.02f);
    // force * (1 - d / r) over one 0.02 s step on a 1 kg body
    EXPECT_NEAR(world.velocity(near_body).x, 1000 * 0.8f * 0.02f, 0.01f);
    EXPECT_NEAR(world.velocity(far_body).x, 1000 * 0.4f * 0.02f, 0.01f);
    EXPECT_EQ(world.velocity(outside), glm::vec3(0));
    const glm::vec3 v = world.velocity(lifted);
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.y, -v.x, 0.01f);  // the centre appears 4 below: thrown up at 45 degrees
    EXPECT_NEAR(glm::length(v), 1000 * 0.6f * 0.02f, 0.01f);
}

TEST(PhysicsQueries, ForcesActOverOneStepAndImpulsesAtOnce) {
    World world;
    world.set_gravity({0, 0, 0});
    const BodyId pushed = world.create_body(box({0, 0, 0}, glm::vec3(0.5f), 2));
    const BodyId kicked = world.create_body(box({5, 0, 0}, glm::vec3(0.5f), 2));
    const BodyId fixed = world.create_body(box({10, 0, 0}, glm::vec3(0.5f), 0));
    // The last argument chooses an impulse when true. The impulse of 4 on mass 2 shows as a
    // velocity of 2 before any step, while the force waits for the step: 100 / 2 * 0.02 = 1.
    world.add_force(pushed, {100, 0, 0}, false);
    world.add_force(kicked, {4, 0, 0}, true);
    world.add_force(fixed, {100, 0, 0}, true);
    EXPECT_NEAR(world.velocity(kicked).x, 2, 1e-5f);
    world.step(0.02f);
    EXPECT_NEAR(world.velocity(pushed).x, 100 / 2.f * 0.02f, 1e-4f);
    world.step(0.02f);
    EXPECT_NEAR(world.velocity(pushed).x, 1, 1e-4f);  // the force was used up
    EXPECT_EQ(world.position(fixed), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace zd::phys
