#pragma once
// The ramp and ground sensor on a child of a car. On a ramp the car flies on its own speed
// (gravity off); speed zones set the game's pace; the ground flag feeds the air-time check.

#include "platform/core/engine.h"

namespace zd {

class Rigidbody;

class checkRamp : public Behaviour {
    ZD_COMPONENT(checkRamp, Behaviour)
public:
    static void describe(Describe<checkRamp>& d);

    // Below this speed a car with gravity switched off falls again.
    static constexpr float kMinRampSpeedKmh = 50;
    static constexpr float kFastZoneScale = 1.8f;

    bool isPlayer = false;
    bool onRamp = false;
    bool _isOnGround = true;

    void on_trigger_enter(const Contact& contact) override;
    void on_trigger_stay(const Contact& contact) override;
    void on_trigger_exit(const Contact& contact) override;
    void update() override;

private:
    // The car's body: the nearest physics body above the sensor.
    Rigidbody* car_body() const;
};

}  // namespace zd
