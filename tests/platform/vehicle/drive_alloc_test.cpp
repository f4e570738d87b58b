// A driving car adds nothing to the heap per step: its wheel rays, controls and the world's
// contacts all reuse their storage.

#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "platform/vehicle/ai_route_driver.h"
#include "platform/vehicle/test_track.h"

namespace zd::vehicle {
namespace {

TEST(RaycastCarStep, DrivingAllocatesNothing) {
    zd::test::count_bullet_allocations(true);
    {
        test::Track track({-40, 0.6f, 30});
        AiRouteDriver driver({{-40, 0, 40}, {40, 0, 40}, {40, 0, -40}, {-40, 0, -40}});
        track.car->tuning().nitrous_reserve = 100;
        track.car->boost(true);
        auto drive = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                track.run(1, driver.drive(track.position(), track.world.rotation(track.chassis),
                                          track.car->speed_kmh()));
            }
        };
        drive(600);
        const long before = zd::test::allocation_count();
        drive(600);
        EXPECT_EQ(zd::test::allocation_count() - before, 0);
        EXPECT_GT(track.car->speed_kmh(), 10);
    }
    zd::test::count_bullet_allocations(false);
}

}  // namespace
}  // namespace zd::vehicle
