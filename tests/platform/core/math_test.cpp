/*
 * Checks the Euler angle convention, the conversion back from quaternions, and the seeded random
 * and noise functions. Rotations are compared by where they send an axis, because different Euler
 * angles can describe the same rotation. Random draws are checked by running two generators with
 * one seed in step.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace zd {
namespace {

void expect_vec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Math, EulerConventionMatchesTheDesignNumbers) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // positive y turns forward toward +x
        {{90, 0, 0}, {0, -1, 0}},  // positive x tilts forward downward
        {{90, 45, 0}, {0, -1, 0}},
        {{0, 0, 90}, {0, 0, 1}},   // roll leaves forward alone
    };
    // The row {90, 45, 0} pins the order: pitch comes before yaw, so forward already points
    // straight down and the yaw cannot move it.
    for (const auto& c : cases) expect_vec(quat_from_euler(c.euler) * kForward, c.forward);
    // Roll leaves forward alone, so its direction needs a second axis: 90 degrees about z takes +x
    // to +y.
    expect_vec(quat_from_euler({0, 0, 90}) * kRight, {0, 1, 0});
}

TEST(Math, EulerRoundTrip) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 5, 0}, Vec3{0, 270, 45}, Vec3{45, 180, 300}}) {
        Vec3 back = euler_from_quat(quat_from_euler(e));
        // Forward and up together fix the whole rotation; forward alone would miss a wrong roll.
        expect_vec(quat_from_euler(back) * kForward, quat_from_euler(e) * kForward);
        expect_vec(quat_from_euler(back) * kUp, quat_from_euler(e) * kUp);
        // The pitch may return as -10 instead of 350, so the difference is wrapped before it is
        // compared.
        EXPECT_NEAR(signed_angle(back.x - e.x), 0, 1e-3);
    }
    expect_vec(look_rotation({1, 0, 0}) * kForward, {1, 0, 0});
}

TEST(Random, SeededRangesAndNoise) {
    Random a(42), b(42);
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.int_inclusive(90, 169);
        EXPECT_EQ(v, b.int_inclusive(90, 169));
        ASSERT_GE(v, 90);
        ASSERT_LE(v, 169);
        saw_lo |= v == 90;
        saw_hi |= v == 169;
        int r = a.int_range(1, 3);
        // Drawn only to keep b in step with a; skipping it would break the equality check in the
        // next round.
        b.int_range(1, 3);
        ASSERT_TRUE(r == 1 || r == 2);
    }
    EXPECT_TRUE(saw_lo && saw_hi);
    float prev = perlin_noise(0.3f, 0.7f);
    EXPECT_EQ(prev, perlin_noise(0.3f, 0.7f));
    for (float x = 0; x < 20; x += 0.37f) {
        float n = perlin_noise(x, x * 0.5f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
    }
    EXPECT_LT(std::abs(perlin_noise(1.0f, 1.0f) - perlin_noise(1.01f, 1.0f)), 0.05f);
}

}  // namespace
}  // namespace zd
