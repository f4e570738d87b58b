#pragma once
// The vehicle controller: drives a car object (its Rigidbody is the chassis) with Bullet's
// raycast vehicle. Game code, the player's input and the AI driver set the inputs; the
// controller applies them every physics step.

#include <memory>

#include "platform/core/engine.h"
#include "platform/vehicle/raycast_car.h"
#include "platform/vehicle_scene/wheel_visual.h"

namespace zd {

class VehicleController : public Behaviour {
    ZD_COMPONENT(VehicleController, Behaviour)
public:
    static void describe(Describe<VehicleController>& d);

    // Tuning (scene data; the player car's set-up adds the upgrades when it is created).
    float top_speed = 200;        // km/h
    float brake_torque = 4000;    // Nm, all wheels together
    float nitrous_reserve = 0;    // seconds of boost
    float engine_force = 9000;    // N
    float mass = 1200;
    Vec3 chassis_size{1.8f, 0.7f, 4.0f};
    float wheel_radius = 0.36f;
    std::vector<Ref<Object>> wheel_models;  // front left, front right, rear left, rear right

    // Inputs.
    float gas = 0;        // [-1, 1]
    float brake = 0;      // [0, 1]
    float steer = 0;      // [-1, 1], positive turns right
    float handbrake = 0;  // [0, 1]; held by the game before the start
    bool boost = false;
    // The player's own handbrake key, combined with `handbrake`.
    float handbrake_input = 0;

    int control_scheme = 0;  // 0 touch buttons, 1 tilt, 2 steering wheel, 3 joystick
    float reset_timer = 0;

    bool engine_on() const;
    void start_engine();
    void stop_engine();
    float speed_kmh() const;  // whatever the direction
    bool wheel_grounded(int wheel) const;
    int grounded_wheels() const;
    // Read from the wheel's model (front left, front right, rear left, rear right); all
    // zero when the model or the car is missing.
    WheelVisual wheel_visual(int wheel) const;
    // A wheel's hub and turn in the world as the physics has them now, which the wheel models
    // only catch up with after the frame; false before the car is built.
    bool wheel_pose(int wheel, Vec3& position, Quat& rotation) const;
    // The chassis' velocity in the world (m/s); zero before the car is built.
    Vec3 velocity() const;
    // How much the rear end slides, 0 gripping to 1 skidding: sideways speed, tyre slip and
    // the handbrake at speed. What smoke and squeal follow.
    float slide() const;
    // Touch-downs after at least kLandingAir seconds in the air, and how long the last flight
    // was; effects and sounds compare the count with the one they last saw.
    static constexpr float kLandingAir = 0.4f;
    int landings() const { return landings_; }
    float last_flight() const { return last_flight_; }
    bool boosting() const { return car_ && car_->boosting(); }
    bool resetting() const;
    void set_resetting(bool on);
    // Puts the car back on its wheels facing the direction's yaw, 3 units higher.
    void reset_car(Ref<Object> direction);
    void reset_car_towards(Vec3 direction);
    vehicle::RaycastCar* car() { return car_.get(); }
    const vehicle::RaycastCar* car() const { return car_.get(); }

    void start() override;
    void fixed_update() override;
    void late_update() override;
    void on_disable() override;
    void on_destroy() override;

private:
    bool ensure_car();
    void apply_tuning();
    std::unique_ptr<vehicle::RaycastCar> car_;
    std::uint32_t chassis_ = 0;
    bool engine_ = true;
    float air_time_ = 0;
    float last_flight_ = 0;
    int landings_ = 0;
};

}  // namespace zd
