// The route driver on its own (pure decisions) and at the wheel of a real car.

#include "platform/vehicle/ai_route_driver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/test_track.h"

namespace zd::vehicle {
namespace {

using test::Track;

// Yaw 0 looks along +z and a positive yaw turns toward +x, so facing(-90) looks along -x.
glm::quat facing(float yaw_deg) {
    return glm::angleAxis(glm::radians(yaw_deg), glm::vec3(0, 1, 0));
}

// A square of side 80 around the origin, driven clockwise seen from above (+z, then +x...).
std::vector<glm::vec3> square() {
    // The order sets the direction of travel: up the left side to point 0, then along +x, -z and
    // -x, with the closing leg from point 3 back to point 0.
    return {{-40, 0, 40}, {40, 0, 40}, {40, 0, -40}, {-40, 0, -40}};
}

TEST(AiRouteDriver, SteersTowardTheRouteAhead) {
    struct Case {
        glm::vec3 point;
        float steer_sign;
    } cases[] = {{{20, 0, 30}, 1}, {{-20, 0, 30}, -1}, {{0, 0, 30}, 0}};
    AiSettings open;
    open.loop = false;
    for (const Case& c : cases) {
        // The second point continues 50 along +z, so the first one is not also the end of this
        // open route.
        AiRouteDriver driver({c.point, c.point + glm::vec3(0, 0, 50)}, open);
        const CarInput input = driver.drive({0, 0, 0}, facing(0), 30);
        // Zero needs its own check: multiplied by a sign of 0, no steering value could exceed 0.2.
        if (c.steer_sign == 0) {
            EXPECT_NEAR(input.steer, 0, 0.02f);
        } else {
            EXPECT_GT(input.steer * c.steer_sign, 0.2f) << c.point.x;
        }
        EXPECT_GT(input.gas, 0.5f);
    }
}

TEST(AiRouteDriver, SlowsBeforeASharpBendButNotOnAStraight) {
    const std::vector<glm::vec3> bend = {{0, 0, 0}, {0, 0, 60}, {60, 0, 60}};
    const std::vector<glm::vec3> straight = {{0, 0, 0}, {0, 0, 60}, {0, 0, 400}};
    AiSettings settings;
    settings.loop = false;
    AiRouteDriver bending(bend, settings);
    AiRouteDriver cruising(straight, settings);
    // Both cars stand at z = 25, past point 0, so the target is moved on to (0, 0, 60), 35 ahead.
    // At 130 km/h, about 36 m/s, that leaves roughly one second to slow for the right angle.
    bending.set_route_point(1);
    cruising.set_route_point(1);
    const CarInput before_bend = bending.drive({0, 0, 25}, facing(0), 130);
    const CarInput on_straight = cruising.drive({0, 0, 25}, facing(0), 130);
    EXPECT_GT(before_bend.brake, 0.5f);
    EXPECT_EQ(before_bend.gas, 0);
    EXPECT_EQ(on_straight.gas, 1);
    EXPECT_EQ(on_straight.brake, 0);
}

TEST(AiRouteDriver, AdvancesWhenCloseAndWrapsIntoLaps) {
    AiRouteDriver driver(square());
    driver.drive({-40, 0, 30}, facing(0), 50);
    EXPECT_EQ(driver.route_point(), 0);
    // Here the car is sqrt(2² + 3²) = 3.6 from point 0 and the target moves on; the call before,
    // 10 away, left it alone.
    driver.drive({-38, 0, 37}, facing(0), 50);
    EXPECT_EQ(driver.route_point(), 1);
    driver.set_route_point(3);
    // This is 2 from the last point, so the index wraps to 0, and that wrap is what counts the
    // lap.
    driver.drive({-40, 0, -38}, facing(-90), 50);
    EXPECT_EQ(driver.route_point(), 0);
    EXPECT_EQ(driver.laps(), 1);
    // An index past the end is held to the last point instead of wrapping.
    driver.set_route_point(99);
    EXPECT_EQ(driver.route_point(), 3);
}

TEST(AiRouteDriver, DisabledOrWithoutRouteItLetsGo) {
    AiRouteDriver driver(square());
    driver.set_enabled(false);
    const CarInput idle = driver.drive({-40, 0, 40}, facing(0), 50);
    EXPECT_EQ(idle.gas, 0);
    EXPECT_EQ(idle.steer, 0);
    EXPECT_EQ(driver.route_point(), 0);  // standing on point 0 did not advance it
    AiRouteDriver empty;
    EXPECT_EQ(empty.drive({0, 0, 0}, facing(0), 10).gas, 0);
}

TEST(AiRouteDriver, OpenRouteEndsButKeepsDrivingOn) {
    AiSettings settings;
    settings.loop = false;
    AiRouteDriver driver({{0, 0, 10}, {0, 0, 20}}, settings);
    driver.drive({0, 0, 9}, facing(0), 40);
    driver.drive({0, 0, 19}, facing(0), 40);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.laps(), 0);
    const CarInput on = driver.drive({0, 0, 25}, facing(0), 40);
    EXPECT_GT(on.gas, 0.5f);
    EXPECT_NEAR(on.steer, 0, 0.01f);  // straight on past the end, e.g. into a finish volume
}

TEST(AiRouteDriver, BacksAwayWhenStuck) {
    AiRouteDriver driver({{0, 0, 100}});
    CarInput input;
    // No elapsed time is passed to drive(), so calls stand for steps: 90 of them at 60 a second
    // make the 1.5 s, and the next call tips over into reverse.
    for (int i = 0; i < 90; ++i) input = driver.drive({0, 0, 0}, facing(0), 0);
    EXPECT_GT(input.gas, 0.5f);  // still pushing: 1.5 s of nothing is the limit
    input = driver.drive({0, 0, 0}, facing(0), 0);
    EXPECT_LT(input.gas, 0);
}

struct LapResult {
    int steps;
    float worst_miss;  // farthest the car got from the square's sides
    glm::vec3 end;
};

// Inside the square this is the gap to the nearest side: (30, 0, 35) gives min(10, 5) = 5.
// Outside, the excess over 40 on both axes is combined: (43, 0, 44) gives 5. Without the inside
// branch a car cutting across the middle would score 0.
float distance_to_square(glm::vec3 p) {
    const float dx = std::abs(std::abs(p.x) - 40), dz = std::abs(std::abs(p.z) - 40);
    if (std::abs(p.x) <= 40 && std::abs(p.z) <= 40) return std::min(dx, dz);
    return glm::length(
        glm::vec2(std::max(0.f, std::abs(p.x) - 40), std::max(0.f, std::abs(p.z) - 40)));
}

LapResult drive_a_lap() {
    Track track({-40, 0.6f, 30});
    track.car->tuning().top_speed_kmh = 300;
    AiRouteDriver driver(square());
    LapResult result{0, 0, {}};
    // The lap counter reaches 1 at point 3, so the run covers 10 to point 0 and then three sides,
    // about 250. The limit of 5400 steps, 90 s, ends the loop if the driver never gets there.
    while (driver.laps() < 1 && result.steps < 60 * 90) {
        track.run(1, driver.drive(track.position(), track.world.rotation(track.chassis),
                                  track.car->speed_kmh()));
        ++result.steps;
        if (result.steps > 60) {
            result.worst_miss = std::max(result.worst_miss, distance_to_square(track.position()));
        }
    }
    result.end = track.position();
    return result;
}

TEST(AiRouteDriver, DrivesACarRoundASquareRoute) {
    const LapResult lap = drive_a_lap();
    EXPECT_LT(lap.steps, 60 * 40);  // a 320 m lap with four hairpin-like corners
    EXPECT_LT(lap.worst_miss, 10);
    const LapResult again = drive_a_lap();
    // Exact equality on purpose: with equal inputs, even a last-bit difference in the simulation
    // fails the test.
    EXPECT_EQ(again.steps, lap.steps);
    EXPECT_EQ(again.end, lap.end);
}

}  // namespace
}  // namespace zd::vehicle
