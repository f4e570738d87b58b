#pragma once
// The vehicle controller: drives a car object (its Rigidbody is the chassis) with Bullet's
// raycast vehicle. Game code, the player's input and the AI driver set the inputs; the
// controller applies them every physics step.

#include <memory>

#include "platform/core/engine.h"
#include "platform/vehicle/raycast_car.h"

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
    // A wheel's hub and turn in the world as the physics has them now, which the wheel models
    // only catch up with after the frame; false before the car is built.
    bool wheel_pose(int wheel, Vec3& position, Quat& rotation) const;
    bool resetting() const;
    void set_resetting(bool on);
    // Puts the car back on its wheels facing the direction's yaw, 3 units higher.
    void reset_car(Ref<Object> direction);
    void reset_car_towards(Vec3 direction);
    vehicle::RaycastCar* car() { return car_.get(); }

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
};

}  // namespace zd
