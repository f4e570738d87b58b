/*
 * Checks how game objects and their physics bodies follow each other across frames. A test builds
 * objects with colliders and rigid bodies, advances the engine by fixed frames, then reads the
 * outcome from object transforms, from logged contact callbacks or from queries on the physics
 * system. Much of the arithmetic shares one layout: a ground 1 high centred at y 0 has its top at
 * 0.5, so a crate with the default collider comes to rest with its centre at 1.0. The last test
 * uses no fixture, because it needs a fresh engine for each run it compares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/physics_scene/rigidbody.h"
#include "support/frame.h"

namespace zd {
namespace {

using test::kFrame;

// Keeps callbacks in arrival order as "kind:tag of the other object", so a test can compare the
// whole sequence. Stays and the end of a solid contact are not recorded, so a resting crate adds
// nothing.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> seen;
    void on_trigger_enter(const Contact& c) override { seen.push_back("enter:" + c.other->tag()); }
    void on_trigger_exit(const Contact& c) override { seen.push_back("exit:" + c.other->tag()); }
    void on_collision_enter(const Contact& c) override { seen.push_back("hit:" + c.other->tag()); }
};

class PhysicsSceneTest : public ::testing::Test {
protected:
    Object* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
        Object* o = engine.create_object(name);
        o->set_position(pos);
        auto* c = o->add_component<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        c->on_enable();  // fields set after the enable hook: rebuild with them
        return o;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Must be declared before physics, which is built from it and has to be destroyed first.
    Engine engine;
    PhysicsSystem physics{engine};
};

TEST_F(PhysicsSceneTest, BodiesFallLandAndReportContactsToBothSides) {
    Object* ground = box("Ground", {0, 0, 0}, {20, 1, 20});
    ground->set_tag("Ground");
    // Spans y 2.75 to 3.25. The crate has left it once its centre is below 2.25, well before it
    // lands at 1.0, which fixes the order enter, exit, hit.
    Object* gate = box("Gate", {0, 3, 0}, {4, 0.5f, 4}, true);
    gate->set_tag("checkPoint");
    auto* gate_log = gate->add_component<ContactLog>();

    Object* crate = engine.create_object("Crate");
    crate->set_tag("car");
    crate->set_position({0, 6, 0});
    crate->add_component<BoxCollider>();
    crate->add_component<Rigidbody>();
    auto* crate_log = crate->add_component<ContactLog>();

    run(120);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.05f) << "rests on the ground's top face";
    EXPECT_EQ(crate_log->seen,
              (std::vector<std::string>{"enter:checkPoint", "exit:checkPoint", "hit:Ground"}));
    // No "hit" entry here: the gate is a trigger, so the crate passes through it.
    EXPECT_EQ(gate_log->seen, (std::vector<std::string>{"enter:car", "exit:car"}));

    auto hit = physics.raycast(crate->position(), {0, -1, 0}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ground) << "the crate's own body is under the start? no: rays start inside it";
}

// Nobody listens to a crate resting in a volume, so the world does not report it; once a
// listener is added to the volume, it hears the crate enter, as if it had just arrived.
TEST_F(PhysicsSceneTest, ContactsAreReportedOnceSomeoneListens) {
    box("Ground", {0, 0, 0}, {20, 1, 20});
    // Spans y 0.5 to 3.5, so the crate is inside from the start and still inside at rest. The
    // enter logged later therefore cannot come from the crate's movement.
    Object* zone = box("Zone", {0, 2, 0}, {6, 3, 6}, true);
    Object* crate = engine.create_object("Crate");
    crate->set_tag("car");
    crate->set_position({0, 1.5f, 0});
    crate->add_component<BoxCollider>();
    crate->add_component<Rigidbody>();
    run(30);
    EXPECT_TRUE(physics.world().contacts().empty());
    auto* log = zone->add_component<ContactLog>();
    run(5);
    EXPECT_EQ(log->seen, std::vector<std::string>{"enter:car"});
    EXPECT_FALSE(physics.world().contacts().empty());
}

// A body at rest falls asleep; while it sleeps its object is left alone (no transform change
// every step), and a push from the game wakes it and the object follows it again.
TEST_F(PhysicsSceneTest, SleepingBodiesLeaveTheirObjectsAlone) {
    box("Ground", {0, 0, 0}, {20, 1, 20});
    Object* crate = engine.create_object("Crate");
    crate->set_position({0, 1.5f, 0});
    crate->add_component<BoxCollider>();
    crate->add_component<Rigidbody>();
    const phys::BodyId body = physics.body_of(*crate);
    run(300);
    // The version check below means something only for a sleeping body, so the test stops here if
    // the crate is still awake.
    ASSERT_FALSE(physics.world().awake(body)) << "the crate never came to rest";
    const std::uint64_t version = crate->transform_version();
    run(10);
    EXPECT_EQ(crate->transform_version(), version);
    EXPECT_EQ(crate->position(), physics.world().position(body));

    // Moving the object is the push: it has to reach the sleeping body, wake it, and show the fall
    // on the object within a single frame.
    crate->set_position({0, 4, 0});
    run(1);
    EXPECT_TRUE(physics.world().awake(body));
    EXPECT_LT(crate->position().y, 4.0f) << "falls again";
    run(60);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
    EXPECT_EQ(crate->position(), physics.world().position(body));
}

TEST_F(PhysicsSceneTest, KinematicSwitchFreezesAndDeactivationRemovesTheBody) {
    box("Ground", {0, 0, 0}, {20, 1, 20});
    Object* crate = engine.create_object("Crate");
    crate->set_position({0, 5, 0});
    crate->add_component<BoxCollider>();
    auto* rb = crate->add_component<Rigidbody>();
    run(10);
    // The crate is still in mid-air, so only the kinematic switch can hold it at this height.
    rb->set_kinematic(true);
    float y = crate->position().y;
    run(30);
    EXPECT_FLOAT_EQ(crate->position().y, y);
    rb->set_kinematic(false);
    run(60);
    EXPECT_LT(crate->position().y, y - 0.5f);

    // An id of 0 means the object has no body. No frame runs between the switches below, so each
    // change must show at once.
    EXPECT_NE(physics.body_of(*crate), 0u);
    crate->set_active(false);
    EXPECT_EQ(physics.body_of(*crate), 0u);
    crate->set_active(true);
    EXPECT_NE(physics.body_of(*crate), 0u);
    engine.destroy(crate);
    run(1);
    // The sphere reaches down to y 0.8, above the ground's top at 0.5. The empty check comes first
    // because front() needs an element.
    EXPECT_TRUE(physics.overlap_sphere({0, 1, 0}, 0.2f).empty() ||
                physics.overlap_sphere({0, 1, 0}, 0.2f).front()->object().name() == "Ground");
}

// Queries see every object where it is now: moved by code between two queries of one frame,
// or carried along by a falling body (a sensor on a car).
TEST_F(PhysicsSceneTest, QueriesSeeObjectsWhereTheyAreNow) {
    Object* wall = box("Wall", {0, 0, 5}, {4, 4, 1});
    run(1);
    // Casts afresh on each call. The wall's near face is half its depth before its centre: 4.5 for
    // z 5, 7.5 for z 8, and 19.5 for z 20, which is out of reach.
    auto ahead = [&](float max) { return physics.raycast({0, 0, 0}, {0, 0, 1}, max); };
    ASSERT_TRUE(ahead(10));
    EXPECT_NEAR(ahead(10)->distance, 4.5f, 1e-3f);
    wall->set_position({0, 0, 8});
    EXPECT_NEAR(ahead(10)->distance, 7.5f, 1e-3f) << "moved after the last query";
    wall->set_position({0, 0, 20});
    EXPECT_FALSE(ahead(10)) << "moved again within the same frame";

    Object* crate = engine.create_object("Crate");
    crate->set_position({0, 10, 0});
    crate->add_component<BoxCollider>();
    crate->add_component<Rigidbody>();
    Object* sensor = box("Sensor", {2, 10, 0}, {0.5f, 0.5f, 0.5f}, true);  // beside it
    sensor->set_parent(crate);
    run(30);
    const float y = crate->position().y;
    // A sensor left behind would span y 9.75 to 10.25, so a ray below 9 can meet it only if it
    // fell too. Coming from x 5, the ray reaches the sensor's face at 2.25 before the crate's at
    // 0.5.
    ASSERT_LT(y, 9.0f);
    auto hit = physics.raycast({5, y, 0}, {-1, 0, 0}, 10, phys::kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, sensor) << "the trigger fell with the crate";
}

// Crates tumbling onto platforms that the game moves every frame, with other objects made
// first so that the crates and platforms sit at other addresses; the crates' final positions.
std::vector<Vec3> crates_on_moving_platforms(int objects_before) {
    Engine engine;
    PhysicsSystem physics{engine};
    // Held until the function returns, so that later allocations cannot reuse this memory; the
    // sizes vary too: 8, 72, 136 bytes and so on.
    std::vector<std::unique_ptr<char[]>> spacers;
    for (int i = 0; i < objects_before; ++i) {
        engine.create_object("Spacer");
        spacers.push_back(std::make_unique<char[]>(static_cast<std::size_t>(64 * i + 8)));
    }
    std::vector<Object*> platforms, crates;
    for (int i = 0; i < 8; ++i) {
        Object* p = engine.create_object("Platform");
        p->set_position({float(i % 4) * 2.1f, 0, float(i / 4) * 2.1f});
        p->add_component<BoxCollider>()->size = {2, 0.5f, 2};
        p->add_component<Rigidbody>()->set_kinematic(true);
        platforms.push_back(p);
    }
    for (int i = 0; i < 24; ++i) {
        Object* c = engine.create_object("Crate");
        // Four layers of six, spaced wider than the 0.8 crates so that none overlap at the start;
        // crate 7 begins at (1.1, 3.2, 1.3).
        c->set_position({float(i % 6) * 1.1f, 2 + float(i / 6) * 1.2f, float(i % 3) * 1.3f});
        c->add_component<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        c->add_component<Rigidbody>();
        crates.push_back(c);
    }
    for (int frame = 0; frame < 240; ++frame) {
        for (std::size_t i = 0; i < platforms.size(); ++i) {
            Vec3 at = platforms[i]->position();
            // Worked out from the frame number rather than added up, so every run moves the
            // platforms identically. Neighbours are one radian apart in phase, which keeps the
            // crates tumbling.
            at.y = 0.4f * std::sin(0.05f * float(frame) + float(i));
            platforms[i]->set_position(at);
        }
        engine.frame(kFrame);
    }
    std::vector<Vec3> out;
    // Creation order, so the same index means the same crate in every run.
    for (Object* c : crates) out.push_back(c->position());
    return out;
}

TEST(PhysicsSceneRuns, RepeatExactlyWhateverAddressesTheirObjectsGet) {
    const auto first = crates_on_moving_platforms(0);
    for (int objects_before : {1, 3, 17, 60}) {
        const auto again = crates_on_moving_platforms(objects_before);
        // Compared exactly, without tolerance: even a tiny difference means that the run depended
        // on something besides its inputs.
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(again[i], first[i]) << "crate " << i << ", " << objects_before << " before";
    }
}

}  // namespace
}  // namespace zd
