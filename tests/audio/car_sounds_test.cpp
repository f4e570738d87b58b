// The engine note through the gears: it climbs within a gear, drops at a change, and each
// gear starts higher than the one before, so the whole run rises with the speed.

#include <gtest/gtest.h>

#include "audio/car_sounds.h"

namespace zd {
namespace {

TEST(CarSounds, EnginePitchRisesWithSpeedThroughTheGears) {
    auto pitch = [](float kmh) { return CarSounds::engine_pitch(CarSounds::revs_at(kmh)); };
    EXPECT_NEAR(pitch(0), 0.7f, 1e-4f) << "idle plays the loop near its own pitch";
    EXPECT_EQ(CarSounds::revs_at(10).gear, 1);
    EXPECT_EQ(CarSounds::revs_at(100).gear, 3);
    for (float speed = 0; speed < 330; speed += 5) {
        const auto a = CarSounds::revs_at(speed), b = CarSounds::revs_at(speed + 5);
        if (a.gear == b.gear) EXPECT_GT(pitch(speed + 5), pitch(speed)) << speed << " km/h";
        else EXPECT_LT(pitch(speed + 5), pitch(speed)) << "the revs drop at the change at " << speed;
    }
    float previous_bottom = 0;
    for (float change : {45.f, 85.f, 130.f, 185.f, 250.f}) {
        EXPECT_GT(pitch(change + 1), previous_bottom);
        previous_bottom = pitch(change + 1);
    }
    EXPECT_GT(pitch(300), pitch(60));
    EXPECT_LE(pitch(500), 2.6f) << "the top gear holds at its top";
}

}  // namespace
}  // namespace zd
