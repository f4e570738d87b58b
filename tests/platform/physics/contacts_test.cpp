// Contact events: phases, triggers, destroyed and disabled bodies, fast bodies and the layer
// matrix.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/bodies.h"
#include "platform/physics/world.h"

namespace zd::phys {
namespace {

using namespace test;

// Everything the world said about one pair, step by step.
class PairLog {
public:
    PairLog(BodyId x, BodyId y) : x(x), y(y) {}

    // Accepts the pair in either order, since the world decides which body is body_a. Call it once
    // after each step: a second call would log the same events again, and a skipped one would
    // leave a gap in the phases.
    void record(const World& world) {
        for (const ContactEvent& e : world.contacts()) {
            if ((e.body_a == x && e.body_b == y) || (e.body_a == y && e.body_b == x)) {
                events.push_back(e);
                phases += e.phase == ContactPhase::Enter  ? 'E'
                          : e.phase == ContactPhase::Stay ? 's'
                                                          : 'X';
            }
        }
    }
    void step(World& world, int steps = 1, float dt = 1.f / 60) {
        for (int i = 0; i < steps; ++i) {
            world.step(dt);
            record(world);
        }
    }
    // Runs of Stay collapse to one letter: "EsX" is enter, some stays, exit.
    std::string shape() const {
        std::string out;
        for (char c : phases) {
            // Only repeated stays are dropped. "Esss" becomes "Es", but a doubled enter or exit
            // remains visible, so comparing the shape also catches duplicate events.
            if (out.empty() || c != 's' || out.back() != 's') out += c;
        }
        return out;
    }

    BodyId x, y;
    std::vector<ContactEvent> events;
    std::string phases;
};

// Steps the world once for all the logs; calling step() on each log in turn would advance the
// world once per log.
void step(World& world, int steps, std::initializer_list<PairLog*> logs) {
    for (int i = 0; i < steps; ++i) {
        world.step(1.f / 60);
        for (PairLog* log : logs) log->record(world);
    }
}

TEST(PhysicsContacts, RestingBodyEntersOnceThenStays) {
    World world;
    const BodyId floor = world.create_body(ground());
    BodyDesc desc = box({0, 2, 0});
    // The user value has to come back in the event, as b for the body listed second.
    desc.user = 42;
    const BodyId crate = world.create_body(desc);
    PairLog log(floor, crate);
    log.step(world, 120);
    ASSERT_EQ(log.shape(), "Es");
    const ContactEvent& enter = log.events.front();
    EXPECT_EQ(enter.kind, ContactKind::Collision);
    EXPECT_EQ(enter.body_a, floor);  // lower id first
    EXPECT_EQ(enter.b, 42u);
    EXPECT_NEAR(enter.normal.y, -1, 1e-3f);  // from the crate (b) toward the floor (a)
    EXPECT_NEAR(enter.point.y, 0, 0.05f);
    // The crate's underside starts at 1.5. With a gravity of 9.81 it would land at sqrt(2 * 9.81 *
    // 1.5), about 5.4 units per second, so 4 leaves room for the solver. The sign follows from a
    // being the floor: its velocity is taken relative to the crate.
    EXPECT_GT(enter.relative_velocity.y, 4);  // the floor "rises" toward the falling crate
}

TEST(PhysicsContacts, TriggerReportsEnterStayExitAndDoesNotBlock) {
    World world;
    const BodyId zone = world.create_body(trigger_box({0, 0, 0}, {5, 1, 5}));
    const BodyId crate = world.create_body(box({0, 3, 0}));
    PairLog log(zone, crate);
    log.step(world, 120);
    EXPECT_EQ(log.shape(), "EsX");
    EXPECT_EQ(log.events.front().kind, ContactKind::Trigger);
    // Two seconds of free fall cover almost 20 units, so a crate that started at 3 is well below
    // -10 unless the zone slowed it.
    EXPECT_LT(world.position(crate).y, -10);
}

BodyDesc unheard(BodyDesc desc) {
    desc.hears_triggers = desc.hears_collisions = false;
    return desc;
}

// Contacts nobody listens to are not reported, and the simulation does not change for it: a
// crate still lands on the floor. A pair that becomes heard starts with its Enter.
TEST(PhysicsContacts, PairsNobodyHearsAreNotReported) {
    World world;
    const BodyId floor = world.create_body(unheard(ground()));
    const BodyId zone = world.create_body(unheard(trigger_box({0, 1, 0}, {5, 1, 5})));
    const BodyId crate = world.create_body(unheard(box({0, 4, 0})));
    PairLog landing(floor, crate), inside(zone, crate);
    step(world, 120, {&landing, &inside});
    EXPECT_EQ(landing.phases, "");
    EXPECT_EQ(inside.phases, "");
    EXPECT_NEAR(world.position(crate).y, 0.5f, 0.05f);

    world.set_hearing(zone, true, false);
    step(world, 3, {&landing, &inside});
    EXPECT_EQ(inside.shape(), "Es") << "the crate rests inside the zone";
    EXPECT_EQ(landing.phases, "") << "the zone hears triggers, not the floor's collisions";
    world.set_hearing(crate, false, true);
    step(world, 3, {&landing, &inside});
    EXPECT_EQ(landing.shape(), "Es");
    world.set_hearing(zone, false, false);
    step(world, 3, {&landing, &inside});
    EXPECT_EQ(inside.shape(), "EsX") << "the last listener left: the pair is over";
}

// A sensor carried through a volume along its length leaves it: Bullet kept the point where it
// came in for as long as the sensor moved along that point's normal, so it still "touched" the
// volume far beyond (a car's ramp sensor, long after the ramp).
TEST(PhysicsContacts, SensorLeavesTheVolumeItCrossedLengthwise) {
    World world;
    const BodyId ramp = world.create_body(trigger_box({0, 0, 0}, {3, 1, 5}));
    BodyDesc probe = box({0, 0, -6}, {0.7f, 0.25f, 1}, 0);
    probe.kinematic = true;
    const BodyId sensor = world.create_body(probe);
    PairLog log(ramp, sensor);
    for (int i = 0; i <= 60; ++i) {
        world.set_transform(sensor, {0, 0, -6 + 0.5f * float(i)}, glm::quat(1, 0, 0, 0));
        log.step(world);
    }
    EXPECT_EQ(log.shape(), "EsX") << "in through the back face, out through the front";
}

// Deep in a big volume, the overlap comes from the box test rather than a manifold: the touch,
// its depth and its direction are those of the two boxes; a shallow touch is Bullet's.
TEST(PhysicsContacts, DeepTriggerOverlapsAreReportedLikeTouches) {
    World world;
    const BodyId zone = world.create_body(trigger_box({0, 0, 0}, {10, 3, 10}));
    BodyDesc probe = box({2, 1.5f, 0}, glm::vec3(0.5f), 0);
    probe.kinematic = true;
    const BodyId sensor = world.create_body(probe);
    PairLog log(zone, sensor);
    log.step(world, 2);
    ASSERT_EQ(log.shape(), "Es");
    const ContactEvent& deep = log.events.back();
    EXPECT_EQ(deep.kind, ContactKind::Trigger);
    EXPECT_NEAR(deep.normal.y, -1, 1e-4f) << "from the sensor toward the zone: out through the top";
    EXPECT_NEAR(glm::distance(deep.point, glm::vec3(2, 1.5f, 0)), 0, 1e-4f) << "in the overlap";
    world.set_transform(sensor, {2, 3.49f, 0}, glm::quat(1, 0, 0, 0));  // its centre near the top
    log.step(world, 2);
    world.set_transform(sensor, {2, 3.5f + 0.499f, 0}, glm::quat(1, 0, 0, 0));  // grazing
    log.step(world, 2);
    world.set_transform(sensor, {2, 6, 0}, glm::quat(1, 0, 0, 0));
    log.step(world, 2);
    EXPECT_EQ(log.shape(), "EsX");
}

TEST(PhysicsContacts, DestroyedBodyGetsOneExitAndNothingAfter) {
    World world;
    const BodyId floor = world.create_body(ground());
    const BodyId crate = world.create_body(box({0, 0.5f, 0}));
    // Created after the crate, so the crate has the lower id and is body_a in this pair, while it
    // is body_b in the pair with the floor.
    const BodyId zone = world.create_body(trigger_box({0, 0.5f, 0}, glm::vec3(2)));
    PairLog on_floor(floor, crate);
    PairLog in_zone(zone, crate);
    step(world, 30, {&on_floor, &in_zone});
    // Destroyed between two steps, while touching both bodies. The exits must come with a
    // following step and still carry the old id, or a listener could not tell which contact ended.
    world.destroy_body(crate);
    for (int i = 0; i < 10; ++i) {
        step(world, 1, {&on_floor, &in_zone});
        for (const ContactEvent& e : world.contacts()) {
            if (e.body_a == crate || e.body_b == crate) {
                EXPECT_EQ(e.phase, ContactPhase::Exit);
            }
        }
    }
    EXPECT_EQ(on_floor.shape(), "EsX");
    EXPECT_EQ(in_zone.shape(), "EsX");
    EXPECT_EQ(in_zone.events.back().body_a, crate);
}

TEST(PhysicsContacts, DisabledBodyLeavesAndReentersTheSimulation) {
    World world;
    const BodyId zone = world.create_body(trigger_box({0, 0, 0}, glm::vec3(3)));
    BodyDesc desc = box({0, 0, 0});
    // Without gravity the crate stays inside the zone, so the exit and the second enter can come
    // only from disabling and enabling it.
    desc.use_gravity = false;
    const BodyId crate = world.create_body(desc);
    PairLog log(zone, crate);
    log.step(world, 5);
    world.set_enabled(crate, false);
    EXPECT_FALSE(world.enabled(crate));
    log.step(world, 5);
    // The ray passes through the crate's place and the zone around it. Finding nothing shows that
    // the disabled crate is gone and that the trigger does not count as a hit.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 20).has_value());
    world.set_enabled(crate, true);
    log.step(world, 5);
    EXPECT_EQ(log.shape(), "EsXEs");
}

TEST(PhysicsContacts, KinematicSensorMeetsStaticVolumesButNotStaticSolids) {
    World world;
    const BodyId zone = world.create_body(trigger_box({10, 0, 0}, glm::vec3(1)));
    const BodyId wall = world.create_body(box({20, 0, 0}, glm::vec3(1), 0));
    BodyDesc sensor_desc = trigger_box({0, 0, 0}, glm::vec3(0.5f));
    // A trigger that is moved by hand. It and the zone are both without mass, a pair that still
    // has to be reported, unlike the two solids below.
    sensor_desc.kinematic = true;
    const BodyId sensor = world.create_body(sensor_desc);
    BodyDesc rider_desc = box({0, 0, 5}, glm::vec3(0.5f), 0);
    rider_desc.kinematic = true;
    const BodyId rider = world.create_body(rider_desc);
    PairLog sensor_zone(sensor, zone);
    PairLog rider_wall(rider, wall);
    for (int i = 1; i <= 100; ++i) {
        // Moves 0.25 per step, up to x = 25. The sensor overlaps the zone from 8.5 to 11.5 and
        // then leaves it, and the rider crosses the wall between 18.5 and 21.5. The quaternion is
        // the identity, with w first.
        world.set_transform(sensor, {0.25f * i, 0, 0}, glm::quat(1, 0, 0, 0));
        world.set_transform(rider, {0.25f * i, 0, 0}, glm::quat(1, 0, 0, 0));
        world.step(1.f / 60);
        sensor_zone.record(world);
        rider_wall.record(world);
    }
    EXPECT_EQ(sensor_zone.shape(), "EsX");
    EXPECT_TRUE(rider_wall.events.empty());
}

struct FastCase {
    std::string name;
    ShapeDesc shape;
    bool continuous;
    glm::vec3 velocity;  // 250 km/h along one axis
    float dt;
};

// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const FastCase& c, std::ostream* os) {
    *os << c.name;
}

class FastBody : public testing::TestWithParam<FastCase> {};

// A car at 250 km/h must not skip a finish line (vertical slab) or a losing volume under the
// track (horizontal slab) that is only 0.5 units thick.
TEST_P(FastBody, NeverTunnelsThroughAThinTrigger) {
    const FastCase& c = GetParam();
    World world;
    const glm::vec3 along = glm::normalize(c.velocity);
    // Thins the slab along the direction of travel only: for motion along z the half size is (20,
    // 20, 0.25).
    const glm::vec3 slab_half = glm::vec3(20) - glm::abs(along) * 19.75f;  // 0.5 thick
    // The slab sits halfway between two poses of the body, the worst case for a step.
    const float step_length = glm::length(c.velocity) * c.dt;
    // At 50 Hz a step is 1.389 units, and 40 / 1.389 = 28.8, so the slab is placed at 28.5 steps,
    // or 39.6. The small sphere at 60 Hz shows why this matters: it moves 1.157 per step, but
    // sphere and slab together are only 0.7 deep, so no pose at the end of a step touches the
    // slab.
    const float slab_at = (std::floor(40 / step_length) + 0.5f) * step_length;
    const BodyId slab = world.create_body(trigger_box(along * slab_at, slab_half));
    BodyDesc desc;
    desc.shapes = {c.shape};
    desc.mass = 1200;
    desc.use_gravity = false;
    desc.continuous = c.continuous;
    const BodyId car = world.create_body(desc);
    world.set_velocity(car, c.velocity);
    PairLog log(slab, car);
    // Enough steps for about 100 units of travel, so the body ends far behind the slab; the check
    // against 80 fails if the trigger blocked or slowed it.
    const int steps = int(100 / (glm::length(c.velocity) * c.dt));
    log.step(world, steps, c.dt);
    EXPECT_GT(glm::dot(world.position(car), along), 80);
    EXPECT_EQ(log.phases.front(), 'E');
    EXPECT_EQ(log.shape().back(), 'X');
    // One crossing must be one enter, even if the contact is found by a sweep in one step and by
    // overlap in the next.
    EXPECT_EQ(std::count(log.phases.begin(), log.phases.end(), 'E'), 1);
}

ShapeDesc sphere(float radius) {
    ShapeDesc shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius;
    return shape;
}

// In units per second, about 69.4.
const float kCarSpeed = 250 / 3.6f;
const ShapeDesc kCarBox = test::box_shape({0.9f, 0.35f, 2.1f});
const ShapeDesc kFlatCar = test::box_shape({0.9f, 0.1f, 0.2f});

INSTANTIATE_TEST_SUITE_P(
    Tunnelling, FastBody,
    testing::Values(FastCase{"CarThroughFinish50Hz", kCarBox, false, {0, 0, kCarSpeed}, 1 / 50.f},
                    FastCase{"CarIntoLoseZone50Hz", kCarBox, false, {0, -kCarSpeed, 0}, 1 / 50.f},
                    FastCase{"FlatCarThroughFinish", kFlatCar, false, {0, 0, kCarSpeed}, 1 / 30.f},
                    FastCase{"FlatCarIntoLoseZone", kFlatCar, true, {0, -kCarSpeed, 0}, 1 / 30.f},
                    FastCase{"SmallSphere", sphere(0.1f), false, {kCarSpeed, 0, 0}, 1 / 60.f},
                    FastCase{
                        "SmallContinuousSphere", sphere(0.1f), true, {kCarSpeed, 0, 0}, 1 / 60.f}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsContacts, ContinuousBodiesStopAtThinWalls) {
    // A small fast body, and one whose centre of mass is far behind its collider (as a car's
    // nose is ahead of it); the wall sits at several places within a step, so one of them is
    // met deep inside a step.
    const ShapeDesc nose_box = test::box_shape({0.9f, 0.35f, 0.6f}, {0, 0, 1.5f});
    // The float is the distance from the body's origin to its leading face: the radius for the
    // sphere, 1.5 + 0.6 = 2.1 for the box.
    const std::pair<ShapeDesc, float> bodies[] = {{sphere(0.1f), 0.1f}, {nose_box, 2.1f}};
    const float step = kCarSpeed / 60;
    for (const auto& [shape, nose] : bodies) {
        for (float offset : {0.1f, 0.4f, 0.7f, 0.95f}) {
            World world;
            // The near face of the wall: the nose reaches it after 25 full steps plus the given
            // part of the next. An offset of 0.4 puts the meeting 0.46 units into a step of 1.157.
            // The box below is centred 0.15 further on, half its thickness.
            const float wall = 25 * step + nose + offset * step;
            world.create_body(box({0, 0, wall + 0.15f}, {10, 10, 0.15f}, 0));
            BodyDesc desc;
            desc.shapes = {shape};
            desc.mass = 1;
            desc.use_gravity = false;
            desc.continuous = true;
            const BodyId fast = world.create_body(desc);
            world.set_velocity(fast, {0, 0, kCarSpeed});
            // Unhindered, 60 steps would carry the body 69 units, more than twice the distance to
            // the wall, so stopping in time cannot be luck.
            run(world, 60);
            EXPECT_LT(world.position(fast).z + nose, wall + 0.01f) << nose << " " << offset;
        }
    }
}

TEST(PhysicsContacts, ContinuousBodyStillSlidesAlongWhatItTouches) {
    World world;
    BodyDesc floor = ground();
    floor.friction = 0;
    world.create_body(floor);
    BodyDesc wall = box({0, 1, 5}, {200, 1, 0.1f}, 0);
    wall.friction = 0;
    world.create_body(wall);
    // Along the floor and into the wall, which it meets early in its fourth step.
    BodyDesc desc = box({-100, 0.5f, 4.9f - 0.5f - (3 * 20 / 60.f + 0.03f)});
    desc.friction = 0;
    desc.continuous = true;
    const BodyId sled = world.create_body(desc);
    world.set_velocity(sled, {60, 0, 20});
    run(world, 90);
    // In 90 steps, or 1.5 seconds, it should slide 90 units. The 0.3 allowed is less than the 1
    // unit it covers per step, so a sled held back for even one whole step at the wall or floor
    // fails.
    EXPECT_GT(world.position(sled).x, -100 + 60 * 1.5f - 0.3f);
    EXPECT_LT(world.position(sled).z, 4.95f);
}

TEST(PhysicsContacts, IgnoredLayerPairNeverCollides) {
    World world;
    // Set as (16, 8) but read back as (8, 16): the pair has no direction and is listed with the
    // lower layer first.
    world.set_ignore_layer_pair(16, 8, true);
    EXPECT_TRUE(world.ignored(8, 16));
    EXPECT_EQ(world.ignored_layer_pairs(), (std::vector<std::pair<int, int>>{{8, 16}}));
    const BodyId floor = world.create_body(on_layer(ground(), 16));
    const BodyId ghost = world.create_body(on_layer(box({0, 2, 0}), 8));
    // Lies below the floor in the ghost's path, so the ghost passes through it as well; ignored
    // layers must silence triggers as much as collisions.
    const BodyId zone = world.create_body(on_layer(trigger_box({0, -3, 0}, glm::vec3(1)), 16));
    const BodyId crate = world.create_body(box({3, 2, 0}));
    PairLog ghost_floor(floor, ghost);
    PairLog ghost_zone(zone, ghost);
    step(world, 120, {&ghost_floor, &ghost_zone});
    EXPECT_TRUE(ghost_floor.events.empty());
    EXPECT_TRUE(ghost_zone.events.empty());
    EXPECT_LT(world.position(ghost).y, -5);
    EXPECT_NEAR(world.position(crate).y, 0.5f, 0.02f);  // layer 0 still lands
}

TEST(PhysicsContacts, ChangingTheMatrixSeparatesAndRejoinsTouchingBodies) {
    World world;
    const BodyId floor = world.create_body(on_layer(ground(), 16));
    const BodyId crate = world.create_body(on_layer(box({0, 0.5f, 0}), 8));
    PairLog log(floor, crate);
    log.step(world, 10);
    world.set_ignore_layer_pair(8, 16, true);
    // Twenty steps of free fall are about 0.55 units, which brings the crate's centre near 0. It
    // still overlaps the floor, one unit thick, so allowing the pair again has to produce a new
    // enter and not leave the crate falling free.
    log.step(world, 20);
    EXPECT_LT(world.position(crate).y, 0.1f);  // sinking through
    world.set_ignore_layer_pair(8, 16, false);
    log.step(world, 2);
    EXPECT_EQ(log.shape(), "EsXEs");
    EXPECT_TRUE(world.ignored_layer_pairs().empty());

    world.set_layer(crate, 3);  // a layer change takes effect on live pairs too
    // The pair 8 and 16 is allowed again by now, so this exit can come only from the crate's new
    // layer being looked up.
    world.set_ignore_layer_pair(3, 16, true);
    log.step(world, 2);
    EXPECT_EQ(log.phases.back(), 'X');
}

}  // namespace
}  // namespace zd::phys
