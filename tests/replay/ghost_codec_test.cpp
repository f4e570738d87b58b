// The ghost file format: a run comes back as it was recorded (to the format's precision), a
// long race stays small, and bytes that are not a sound ghost are refused, never trusted.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "replay/ghost_codec.h"
#include "replay/wheel_angles.h"

namespace zd::replay {
namespace {

// A car driving a wavy road at 30 m/s for `seconds`, wheels rolling and steering, jumping
// once and leaving the road for a while (a revive).
RunRecording drive(double seconds) {
    RunRecording run;
    run.level = 7;
    run.car = 2;
    run.wheel_count = 4;
    const int steps = int(seconds / run.step_seconds);
    for (int i = 0; i < steps; ++i) {
        const float t = float(i) * run.step_seconds;
        CarPose p;
        p.visible = !(i > steps / 2 && i < steps / 2 + 150);
        const float jump = (i > 1000 && i < 1100) ? 4.0f * std::sin(float(i - 1000) / 100 * 3.14159f) : 0;
        p.position = {40 * std::sin(t / 9), 40.35f + jump, 30 * t};
        p.rotation = glm::angleAxis(std::cos(t / 9) * 0.5f, Vec3(0, 1, 0)) *
                     glm::angleAxis(0.02f * std::sin(t * 3), Vec3(1, 0, 0));
        for (int w = 0; w < 4; ++w) {
            p.wheels[w].position = {w % 2 ? 0.8f : -0.8f, -0.3f + 0.02f * std::sin(t * 7 + w), w < 2 ? 1.3f : -1.3f};
            p.wheels[w].steer_degrees = w < 2 ? 12 * std::sin(t / 2) : 0;
            p.wheels[w].spin_degrees = 30 / 0.36f * t * 57.2958f;
        }
        run.frames.push_back(p);
    }
    run.finish_frame = steps - 1;
    return run;
}

TEST(GhostCodec, ARunComesBackToTheFormatsPrecisionAndTwoMinutesStaySmall) {
    const RunRecording run = drive(120);
    const Bytes bytes = encode_run(run);
    EXPECT_LT(bytes.size(), 100u * 1024) << "a two-minute race";

    auto decoded = decode_run(bytes);
    ASSERT_TRUE(std::holds_alternative<RunRecording>(decoded)) << std::get<std::string>(decoded);
    const auto& back = std::get<RunRecording>(decoded);
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.car, 2);
    EXPECT_EQ(back.finish_frame, run.finish_frame);
    EXPECT_FLOAT_EQ(back.step_seconds, run.step_seconds);
    ASSERT_EQ(back.frames.size(), run.frames.size());
    for (std::size_t i = 0; i < run.frames.size(); i += 97) {
        const CarPose &a = run.frames[i], &b = back.frames[i];
        EXPECT_EQ(a.visible, b.visible) << i;
        EXPECT_LT(glm::length(a.position - b.position), 0.001f) << i;
        EXPECT_GT(std::abs(glm::dot(a.rotation, b.rotation)), 0.99999f) << i;
        for (int w = 0; w < 4; ++w) {
            EXPECT_LT(glm::length(a.wheels[w].position - b.wheels[w].position), 0.001f);
            EXPECT_NEAR(a.wheels[w].steer_degrees, b.wheels[w].steer_degrees, 0.06);
            EXPECT_NEAR(a.wheels[w].spin_degrees, b.wheels[w].spin_degrees, 0.1);
        }
    }
}

TEST(GhostCodec, BytesThatAreNotASoundGhostAreRefused) {
    const Bytes good = encode_run(drive(5));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"another format", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    cases.push_back({"cut short", Bytes(good.begin(), good.end() - 10)});
    Bytes longer = good;
    longer.push_back(0);
    cases.push_back({"too long", longer});
    Bytes flipped = good;
    flipped[flipped.size() / 2 + 30] ^= 0x40;
    cases.push_back({"a flipped bit in the poses", flipped});
    Bytes frames = good;
    frames[8 + 12] = 0xff;  // frame count beyond any race
    frames[8 + 13] = 0xff;
    cases.push_back({"an impossible header", frames});
    for (const auto& c : cases) {
        auto decoded = decode_run(c.bytes);
        EXPECT_TRUE(std::holds_alternative<std::string>(decoded)) << c.what;
    }
}

TEST(WheelAngles, SteerAndRollComeBackFromTheWheelsTurn) {
    for (float steer : {-30.0f, 0.0f, 12.5f})
        for (float spin : {-170.0f, 0.0f, 45.0f, 179.0f}) {
            const auto a = wheel_angles(wheel_rotation(steer, spin));
            EXPECT_NEAR(a.steer_degrees, steer, 1e-3) << steer << " " << spin;
            EXPECT_NEAR(a.spin_degrees, spin, 1e-3) << steer << " " << spin;
        }
    // A rolling wheel's angle keeps growing through the half turn.
    EXPECT_NEAR(unwrap_degrees(170, -170), 190, 1e-3);
    EXPECT_NEAR(unwrap_degrees(3590, 5), 3605, 1e-3);  // 3590 is -10 on the dial
}

}  // namespace
}  // namespace zd::replay
