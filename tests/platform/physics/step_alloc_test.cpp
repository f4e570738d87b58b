// A warmed-up world steps without touching the heap: neither our code nor Bullet's. The
// scene avoids two Bullet habits outside our hands: its broadphase allocates a tree node when
// a resting body starts moving again, and its continuous collision allocates while a fast
// body is about to hit a solid.

#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "platform/physics/bodies.h"
#include "platform/physics/world.h"

namespace zd::phys {
namespace {

TEST(PhysicsStep, WarmedUpStepAllocatesNothing) {
    zd::test::count_bullet_allocations(true);
    {
        World world;
        world.create_body(test::ground());
        for (int i = 0; i < 20; ++i) {
            world.create_body(test::box({2.f * (i % 5), 0.5f, 2.f * (i / 5)}, glm::vec3(0.5f), 0));
        }
        world.create_body(test::box({-20, 0.5f, -20}));  // resting: a Stay every step
        world.create_body(test::trigger_box({4, 0, 4}, {3, 2, 3}));
        BodyDesc sensor = test::trigger_box({-10, 1, 0}, glm::vec3(0.5f));
        sensor.kinematic = true;
        const BodyId mover = world.create_body(sensor);
        BodyDesc rocket = test::box({0, 20, -40}, {0.1f, 0.1f, 0.4f});
        rocket.use_gravity = false;
        rocket.continuous = true;
        const BodyId fast = world.create_body(rocket);

        // The sensor runs through the crates and the volume; the fast body shoots through
        // the volume: pairs start and end every cycle, sweeps run every step.
        auto cycle = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                const float t = float(i % 240) / 240.f;
                world.set_transform(mover, {-10 + 20 * t, 1, 4}, glm::quat(1, 0, 0, 0));
                if (i % 240 == 0) {
                    world.set_transform(fast, {4, 1.5f, -40}, glm::quat(1, 0, 0, 0));
                    world.set_velocity(fast, {0, 0, 20});
                }
                world.step(1.f / 60);
            }
        };
        cycle(480);
        const long before = zd::test::allocation_count();
        cycle(480);
        EXPECT_EQ(zd::test::allocation_count() - before, 0);
        EXPECT_FALSE(world.contacts().empty());
    }
    zd::test::count_bullet_allocations(false);
}

}  // namespace
}  // namespace zd::phys
