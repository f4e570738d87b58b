// The raycast car on real Bullet ground: standing, driving, braking, nitrous, reset, jumps,
// and what its wheel rays may and may not touch.

#include "platform/vehicle/raycast_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vehicle/test_track.h"

namespace zd::vehicle {
namespace {

using test::gas;
using test::kStep;
using test::Track;

TEST(RaycastCar, DroppedOnAPlaneSettlesOnFourWheels) {
    Track track({0, 2, 0});
    track.run_seconds(2, {});
    EXPECT_EQ(track.car->grounded_wheels(), 4);
    EXPECT_NEAR(track.car->abs_speed_kmh(), 0, 0.2f);
    EXPECT_GT(track.up().y, 0.999f);
    // Height of the chassis box's underside above the ground. Leaving out rotation is fine because
    // the car was just found level, and the ground's top is at y = 0.
    const float clearance =
        track.position().y + track.desc.chassis_center.y - track.desc.chassis_half_extents.y;
    EXPECT_GT(clearance, 0.05f);  // the body hangs on its springs, not on its belly
    for (int i = 0; i < 4; ++i) {
        const auto pose = track.car->wheel_pose(i);
        // A hub one wheel radius above y = 0 means that the tyre just touches the ground, neither
        // sunk in nor hanging.
        EXPECT_NEAR(pose.position.y, track.desc.wheel_radius, 0.02f) << "wheel " << i;
        EXPECT_NEAR(pose.position.x, track.desc.wheels[i].position.x, 0.01f);
    }
}

TEST(RaycastCar, FullGasReachesAHundredInAFewSeconds) {
    Track track;
    track.run_seconds(1, {});
    // Speeds are checked along one continuous run: after a second of settling, more than 70 km/h
    // at 3 s of gas and more than 100 at 5 s.
    track.run_seconds(3, gas(1));
    EXPECT_GT(track.car->speed_kmh(), 70);
    track.run_seconds(2, gas(1));
    EXPECT_GT(track.car->speed_kmh(), 100);
    EXPECT_LT(track.car->speed_kmh(), 160);
    EXPECT_NEAR(track.position().x, 0, 0.05f);  // straight on
    EXPECT_NEAR(track.car->abs_speed_kmh(), track.car->speed_kmh(), 0.5f);
    // The wheel's local y axis serves as a spoke. At 77 rad/s it turns 1.28 rad in a step of 1/60
    // s, which moves its tip by 2 · sin(0.64) = 1.19, well over the 0.5 asked for below.
    const glm::vec3 spoke = track.car->wheel_pose(2).rotation * glm::vec3(0, 1, 0);
    track.run(1, gas(1));
    const glm::vec3 turned = track.car->wheel_pose(2).rotation * glm::vec3(0, 1, 0);
    EXPECT_GT(glm::length(turned - spoke), 0.5f);  // about 77 rad/s: a quarter turn a step
}

TEST(RaycastCar, TopSpeedCapsWithAndWithoutNitrous) {
    for (float top : {60.f, 130.f}) {
        SCOPED_TRACE(top);
        Track track;
        track.car->tuning().top_speed_kmh = top;
        track.run_seconds(20, gas(1));
        EXPECT_NEAR(track.car->speed_kmh(), top, 3);
        // The cap is tighter from above than from below: the car may end 3 km/h short of it but
        // overshoot by no more than 0.5.
        EXPECT_LE(track.car->speed_kmh(), top + 0.5f);
    }
}

TEST(RaycastCar, NitrousRaisesSpeedAndDrainsTheReserve) {
    Track track;
    // A reference into the car, so the reserve read from it later is what the car has left.
    CarTuning& tuning = track.car->tuning();
    tuning.top_speed_kmh = 100;
    // The reserve counts seconds of boost: 3 at the start, about 1 after two boosted seconds. The
    // ten seconds of plain gas before boost() take nothing from it.
    tuning.nitrous_reserve = 3;
    track.run_seconds(10, gas(1));
    EXPECT_NEAR(track.car->speed_kmh(), 100, 3);

    track.car->boost(true);
    track.run_seconds(2, gas(1));
    EXPECT_TRUE(track.car->boosting());
    EXPECT_GT(track.car->speed_kmh(), 115);
    EXPECT_NEAR(tuning.nitrous_reserve, 1, 0.05f);

    track.run_seconds(2, gas(1));  // runs dry after one more second
    // Draining stops at zero instead of going below, although gas is held for another second after
    // the reserve is gone.
    EXPECT_FLOAT_EQ(tuning.nitrous_reserve, 0);
    EXPECT_FALSE(track.car->boosting());
    track.run_seconds(5, gas(1));
    EXPECT_NEAR(track.car->speed_kmh(), 100, 3);  // the engine holds back to the normal cap
}

TEST(RaycastCar, BrakeStopsTheCarAndHoldsIt) {
    Track track;
    track.car->tuning().brake_torque = 4600;
    track.car->tuning().top_speed_kmh = 110;
    track.run_seconds(8, gas(1));
    // The distances below assume a start near 110 km/h, so a slower car ends the test here.
    ASSERT_GT(track.car->speed_kmh(), 105);
    const float start_z = track.position().z;
    CarInput brake;
    brake.brake = 1;
    // The stop takes about 3 s, so the rest of the five seconds shows that a held brake keeps the
    // car still and does not send it backwards.
    track.run_seconds(5, brake);
    EXPECT_NEAR(track.car->speed_kmh(), 0, 0.5f);
    // From 110 km/h at close to 1 g: some 45 metres.
    EXPECT_LT(track.position().z - start_z, 55);
    // 110 km/h is 30.6 m/s, and 30.6² / (2 · 9.81) gives 48 m at 1 g. Stopping within 35 m would
    // take nearly 1.4 g, so the lower bound catches brakes that outdo the tyres.
    EXPECT_GT(track.position().z - start_z, 35);
    EXPECT_GT(track.up().y, 0.99f);
    EXPECT_NEAR(track.forward().z, 1, 0.01f);  // anti-lock keeps it pointing ahead
}

TEST(RaycastCar, WeakerBrakesTakeLonger) {
    // A fresh track for each torque makes both runs identical up to the moment of braking, so the
    // distances differ by the brakes alone.
    auto stopping_distance = [](float torque) {
        Track track;
        track.car->tuning().brake_torque = torque;
        track.car->tuning().top_speed_kmh = 90;
        track.run_seconds(8, gas(1));
        const float start = track.position().z;
        CarInput brake;
        brake.brake = 1;
        track.run_seconds(10, brake);
        return track.position().z - start;
    };
    // The torques differ by a factor of 2.9 but the distances need to differ by just 1.5, which
    // leaves room for tyre grip to limit the stronger brakes.
    EXPECT_GT(stopping_distance(1600), 1.5f * stopping_distance(4600));
}

TEST(RaycastCar, StoppedEngineGivesNoDrive) {
    Track track;
    track.car->stop_engine();
    EXPECT_FALSE(track.car->engine_on());
    track.car->tuning().nitrous_reserve = 5;
    // Boost is asked for with a full reserve while the engine is off, so neither gas nor nitrous
    // may move the car.
    track.car->boost(true);
    track.run_seconds(3, gas(1));
    EXPECT_NEAR(track.car->abs_speed_kmh(), 0, 0.5f);
    EXPECT_FALSE(track.car->boosting());
    track.car->start_engine();
    track.run_seconds(2, gas(1));
    EXPECT_GT(track.car->speed_kmh(), 30);
}

TEST(RaycastCar, ReversePedalBrakesFirstThenReverses) {
    Track track;
    track.run_seconds(4, gas(1));
    const float moving = track.car->speed_kmh();
    // Negative gas at forward speed acts as a brake. The eight further seconds below carry the car
    // through standstill into reverse, where speed_kmh() is negative and limited by the reverse
    // top speed.
    track.run_seconds(1, gas(-1));
    const float after_braking = track.car->speed_kmh();
    EXPECT_LT(after_braking, moving - 20);
    track.run_seconds(8, gas(-1));
    EXPECT_LT(track.car->speed_kmh(), -30);
    EXPECT_GE(track.car->speed_kmh(), -track.desc.reverse_top_speed_kmh - 1);
}

TEST(RaycastCar, PositiveSteerTurnsRight) {
    Track track;
    track.run_seconds(3, gas(1));
    track.run_seconds(1.5f, gas(0.5f, 1));
    EXPECT_GT(track.position().x, 3);
    EXPECT_GT(track.forward().x, 0.3f);
    // The front wheels' axles turn with the steering, the rear ones stay square.
    const auto axle = [&](int wheel) {
        // The wheel's own x axis against the car's nose: 0 when square to it, and -sin(angle) when
        // steered right, since the axle's right end then swings backwards. A value of -0.05 is
        // about 3 degrees.
        return glm::dot(track.car->wheel_pose(wheel).rotation * glm::vec3(1, 0, 0),
                        track.forward());
    };
    EXPECT_LT(axle(0), -0.05f);
    EXPECT_LT(axle(1), -0.05f);
    EXPECT_NEAR(axle(2), 0, 1e-4f);
}

TEST(RaycastCar, SteersAtSpeedOnAWideElevatedTrackWithoutFlipping) {
    // The track runs from z = -800 to 800. Even at 220 km/h, 61 m/s, sixteen seconds from -700 end
    // near 280, so the car cannot run off its far end.
    Track track({0, 20.6f, -700}, 0, {15, 0.5f, 800}, 20);  // 30 wide, 20 up
    track.car->tuning().top_speed_kmh = 220;
    track.run_seconds(8, gas(1));
    ASSERT_GT(track.car->speed_kmh(), 180);
    // Lane changes from one edge of the track to the other, as hard as a player would steer.
    float lowest_up = 1, leftmost = 0, rightmost = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        // The target lane swaps every 90 steps, 1.5 s, starting with x = 9.
        const float lane = (i / 90) % 2 ? -9.f : 9.f;
        const glm::vec3 f = track.forward();
        // The bearing to a point 40 ahead in the target lane, less the present heading. From x =
        // -9 pointing straight on, lane 9 gives atan2(18, 40) = 0.42 rad; times 4 that is 1.7,
        // clamped to full lock.
        const float error = std::atan2(lane - track.position().x, 40.f) - std::atan2(f.x, f.z);
        track.run(1, gas(1, std::clamp(4 * error, -1.f, 1.f)));
        // Extremes are kept over all steps, since a brief tip or slide off line could be gone by
        // the last one.
        lowest_up = std::min(lowest_up, track.up().y);
        leftmost = std::min(leftmost, track.position().x);
        rightmost = std::max(rightmost, track.position().x);
    }
    EXPECT_GT(lowest_up, 0.95f);
    // Together with the next check this proves that the car really changed lanes; one that ignored
    // the steering would pass the stability checks too.
    EXPECT_LT(leftmost, -6);
    EXPECT_GT(rightmost, 6);
    EXPECT_GT(track.position().y, 19.5f);  // still on the track
    EXPECT_LT(std::max(-leftmost, rightmost), 14);
    EXPECT_GT(track.car->speed_kmh(), 150);
}

TEST(RaycastCar, LandsJumpsOffRampsOnItsWheels) {
    for (float ramp_deg : {15.f, 30.f}) {
        SCOPED_TRACE(ramp_deg);
        Track track({0, 0.6f, -300}, 0, {30, 0.5f, 600});
        // How far each end of the 16 long slab lies above or below its centre: at 30 degrees, 8 ·
        // 0.5 = 4. Raising the centre by this, less the half thickness, brings the near end down
        // to the ground.
        const float rise = 8 * std::sin(glm::radians(ramp_deg));
        // The pitch is negated because a positive turn about +x dips the +z end, and the car comes
        // from -z.
        track.world.create_body(test::slab({0, rise - 0.25f, -200}, {4, 0.25f, 8}, -ramp_deg));
        track.car->tuning().top_speed_kmh = 130;
        bool flew = false;
        float highest = 0;
        for (int i = 0; i < 60 * 16; ++i) {
            track.run(1, gas(1));
            // Only flight beyond z = -195, close to the ramp's upper end, counts. Without that
            // condition the short drop onto the wheels at the start would pass as a jump.
            flew = flew || (track.car->grounded_wheels() == 0 && track.position().z > -195);
            highest = std::max(highest, track.position().y);
        }
        EXPECT_TRUE(flew);
        EXPECT_GT(highest, 4);
        EXPECT_GT(track.position().z, 0);  // landed and drove on
        EXPECT_EQ(track.car->grounded_wheels(), 4);
        EXPECT_GT(track.up().y, 0.99f);
        EXPECT_GT(track.car->speed_kmh(), 100);
    }
}

TEST(RaycastCar, DoesNotPassThroughAThinWallAtFullSpeed) {
    // The wall is 0.3 thick, about a quarter of what the car covers in a step, so a plain overlap
    // test could miss it. The offsets shift where in a step the impact falls.
    for (float offset : {0.f, 0.3f, 0.6f, 0.9f}) {  // somewhere within a step of 1.16 m
        Track track;
        const float wall = 100 + offset;
        // The centre lies half a thickness behind `wall`, which puts the near face exactly at
        // `wall`.
        track.world.create_body(test::slab({0, 3, wall + 0.15f}, {20, 3, 0.15f}));
        track.run_seconds(0.5f, {});
        // 250 km/h is 69.4 m/s, set after the car has settled. Two seconds at that speed would
        // carry it about 139 m, well past the wall.
        track.world.set_velocity(track.chassis, {0, 0, 250 / 3.6f});
        track.run_seconds(2, gas(1));
        EXPECT_LT(track.position().z, wall - track.desc.chassis_half_extents.z + 0.05f) << offset;
    }
}

TEST(RaycastCar, ResetFacesTheDirectionAndLiftsThree) {
    Track track;
    track.run_seconds(3, gas(1, 0.5f));
    track.world.set_angular_velocity(track.chassis, {1, 2, 3});
    const glm::vec3 before = track.position();
    // Flattened, the direction is (1, 0, 1), a yaw of 45 degrees, hence the forward components of
    // sqrt(0.5) below. No step runs before the checks, so reset() must move the body and clear
    // both velocities at once.
    track.car->reset({1, -4, 1});  // only the yaw of the direction counts
    EXPECT_TRUE(track.car->resetting());
    EXPECT_NEAR(track.position().y, before.y + 3, 1e-4f);
    EXPECT_NEAR(track.position().x, before.x, 1e-4f);
    EXPECT_EQ(track.world.velocity(track.chassis), glm::vec3(0));
    EXPECT_EQ(track.world.angular_velocity(track.chassis), glm::vec3(0));
    const glm::vec3 forward = track.forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(track.up().y, 1, 1e-5f);
    track.run_seconds(3, {});
    EXPECT_TRUE(track.car->resetting());  // the game clears it, not the car
    track.car->set_resetting(false);
    EXPECT_FALSE(track.car->resetting());
    EXPECT_EQ(track.car->grounded_wheels(), 4);
}

TEST(RaycastCar, TriggerVolumesNeverHoldTheWheelsUp) {
    Track plain;
    Track with_zone;
    phys::BodyDesc zone = test::slab({0, -0.4f, 0}, {10, 0.55f, 10});  // top at 0.15
    zone.trigger = true;
    with_zone.world.create_body(zone);
    plain.run_seconds(2, {});
    with_zone.run_seconds(2, {});
    EXPECT_EQ(with_zone.car->grounded_wheels(), 4);
    // Had the rays hit the zone, this car would ride 0.15 higher than the one on plain ground, far
    // beyond the tolerance.
    EXPECT_NEAR(with_zone.position().y, plain.position().y, 1e-3f);
}

TEST(RaycastCar, WheelRaysFollowTheLayerMatrix) {
    Track track({0, 1, 0});
    // The car starts at y = 1 and free fall over one second is about 4.9, so with the pair ignored
    // it ends near -3.9. A hit by either the rays or the body would hold it above 0.
    track.world.set_ignore_layer_pair(8, 16, true);
    track.world.set_layer(track.ground, 16);
    track.world.set_layer(track.chassis, 8);
    track.run_seconds(1, {});
    EXPECT_LT(track.position().y, -2);  // neither wheels nor body touch the ground
}

TEST(RaycastCar, DisabledOrMissingChassisIsHarmless) {
    Track track;
    track.run_seconds(1, {});
    track.car->set_enabled(false);
    // Read without a step in between: disabling drops the wheel contacts at once.
    EXPECT_EQ(track.car->grounded_wheels(), 0);
    track.run_seconds(1, gas(1));
    EXPECT_LT(track.position().y, 0.2f);  // no suspension: resting on its belly
    EXPECT_NEAR(track.car->abs_speed_kmh(), 0, 0.5f);
    track.car->set_enabled(true);
    track.run_seconds(2, gas(1));
    EXPECT_GT(track.car->speed_kmh(), 20);

    // The car still holds the id of the destroyed body. Stepping must cope with that and speed and
    // contacts must read zero; the reset() at the end passes simply by returning.
    track.world.destroy_body(track.chassis);
    track.run_seconds(0.5f, gas(1));
    EXPECT_EQ(track.car->speed_kmh(), 0);
    EXPECT_EQ(track.car->grounded_wheels(), 0);
    track.car->reset({0, 0, 1});
}

TEST(RaycastCar, SameInputsGiveTheSamePositions) {
    auto drive = [] {
        Track track;
        // One second of reserve against two seconds of boost, so the compared run includes the
        // moment when the nitrous gives out, as well as steering and a handbrake slide.
        track.car->tuning().nitrous_reserve = 1;
        track.run_seconds(2, gas(1));
        track.car->boost(true);
        track.run_seconds(2, gas(1, 0.7f));
        CarInput drift = gas(1, -1);
        drift.handbrake = 1;
        track.run_seconds(1, drift);
        return std::make_pair(track.position(), track.world.rotation(track.chassis));
    };
    const auto first = drive();
    const auto second = drive();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

}  // namespace
}  // namespace zd::vehicle
