/*
 * Tests the sensor that switches a car's gravity, ramp and ground flags and the game's time scale
 * as it meets tagged volumes. Volume contacts are delivered by hand through touch(), while the
 * speed rule is checked by setting the body's velocity and running a frame. The sensor sits on a
 * child object but acts on the Rigidbody of the car above it, so the fixture builds both and runs
 * one frame before each test.
 */
#include <gtest/gtest.h>

#include "app/all_types.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/check_ramp.h"
#include "stand_ins.h"
#include "support/frame.h"

namespace zd::test {
namespace {

using Phase = Engine::ContactPhase;

// A car root with a body and a controller, and the sensor on a child.
class RampSensorTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        register_stand_ins();
        car = tagged(engine, "Car", "car");
        car->add_component<BoxCollider>();
        body = car->add_component<Rigidbody>();
        car->add_component<VehicleController>();
        Object* child = engine.create_object("Sensor", car);
        sensor = child->add_component<checkRamp>();
        sensor->isPlayer = true;
        engine.frame(kFrame);
    }
    // The car's controller holds a vehicle in the physics world: it goes first.
    void TearDown() override { engine.destroy_all(); }
    void touch(const std::string& tag, Phase phase) {
        // Indexing the map adds a null entry for a new tag, which is the cue to create the volume.
        // Later touches with that tag reuse the same object, so an exit comes from the volume that
        // was entered.
        Object* volume = volumes[tag];
        if (!volume) volume = volumes[tag] = tagged(engine, tag + "Volume", tag);
        trigger(engine, sensor->object(), *volume, phase);
    }
    float time_scale() { return engine.time().time_scale; }
    // Converts km/h to the metres per second of the body: 45 becomes 12.5.
    void drive_at(float kmh) { body->set_velocity({0, 0, kmh / 3.6f}); }

    Engine engine;
    PhysicsSystem physics{engine};
    Object* car = nullptr;
    Rigidbody* body = nullptr;
    checkRamp* sensor = nullptr;
    std::map<std::string, Object*> volumes;
};

TEST_F(RampSensorTest, VolumesSwitchGravityRampGroundAndPace) {
    // The rows form one continuous run on the same sensor, so each expectation includes what
    // earlier rows left behind. For example, time2 sets the scale to 1.8, the ramp exit puts it
    // back to 1, and time2 must be entered again to get 1.8. Reordering rows changes the expected
    // values.
    struct Step {
        const char* tag;
        Phase phase;
        bool gravity, on_ramp, on_ground;
        float scale;
    } steps[] = {
        {"Ground", Phase::exit, true, false, false, 1},    // took off
        {"Ground", Phase::stay, true, false, true, 1},     // still touching ground
        {"ramp", Phase::enter, false, true, true, 1},      // carried by its own speed
        {"time2", Phase::enter, false, true, true, 1.8f},  // fast zone
        {"ramp", Phase::exit, true, false, true, 1},  // leaving a ramp restores 1 in a fast zone
        {"time2", Phase::enter, true, false, true, 1.8f},
        {"time1", Phase::enter, true, false, true, 1},
        {"Ground", Phase::exit, true, false, false, 1},
        {"Ground", Phase::enter, true, false, true, 1},
        {"XP", Phase::enter, true, false, true, 1},  // not the sensor's business
    };
    for (const auto& s : steps) {
        touch(s.tag, s.phase);
        SCOPED_TRACE(std::string(s.tag) + " phase " + std::to_string(static_cast<int>(s.phase)));
        EXPECT_EQ(body->useGravity, s.gravity);
        EXPECT_EQ(sensor->onRamp, s.on_ramp);
        EXPECT_EQ(sensor->_isOnGround, s.on_ground);
        EXPECT_FLOAT_EQ(time_scale(), s.scale);
    }
}

TEST_F(RampSensorTest, SlowCarWithoutGravityFallsAgain) {
    // Entering the ramp turns gravity off. At 80 km/h it stays off after a frame, at 45 it comes
    // back, so the limit lies between the two.
    touch("ramp", Phase::enter);
    drive_at(80);
    engine.frame(kFrame);
    EXPECT_FALSE(body->useGravity) << "fast enough to fly on";
    drive_at(45);
    engine.frame(kFrame);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(sensor->onRamp) << "the ramp flag follows the contacts only";
}

TEST_F(RampSensorTest, SensorOfAnotherCarIgnoresVolumesButStillRestoresGravity) {
    sensor->isPlayer = false;
    for (const char* tag : {"ramp", "time2", "Ground"}) touch(tag, Phase::enter);
    // On the player's sensor a ground exit clears _isOnGround; here the flag must stay true.
    touch("Ground", Phase::exit);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(sensor->onRamp);
    EXPECT_TRUE(sensor->_isOnGround);
    EXPECT_FLOAT_EQ(time_scale(), 1);

    // Gravity is switched off directly, because this sensor ignores the ramp that would do it. The
    // check made each frame must restore it whatever isPlayer says.
    body->set_use_gravity(false);
    drive_at(10);
    engine.frame(kFrame);
    EXPECT_TRUE(body->useGravity);
}

}  // namespace
}  // namespace zd::test
