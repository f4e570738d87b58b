#pragma once
// A drivable car: Bullet's raycast vehicle on a chassis body of a physics world. The world
// runs it at the start of each step, with the inputs set since the last one. Destroy cars
// before their world.

#include <array>
#include <memory>

#include "platform/physics/world.h"
#include "platform/vehicle/car_desc.h"

class btRaycastVehicle;
class btRigidBody;

namespace zd::vehicle {

class WheelRaycaster;

class RaycastCar {
public:
    RaycastCar(phys::World& world, phys::BodyId chassis, const CarDesc& desc = {},
               const CarTuning& tuning = {});
    ~RaycastCar();
    RaycastCar(const RaycastCar&) = delete;
    RaycastCar& operator=(const RaycastCar&) = delete;

    void set_input(const CarInput& input) { controls = input; }
    const CarInput& input() const { return controls; }
    CarTuning& tuning() { return car_tuning; }
    const CarTuning& tuning() const { return car_tuning; }
    const CarDesc& desc() const { return car_desc; }

    // While on and nitrous is left: extra force and a higher top speed, spending the reserve.
    void boost(bool on) { boost_wanted = on; }
    bool boosting() const { return boost_active; }

    float speed_kmh() const;      // signed: forward speed, negative when reversing
    float abs_speed_kmh() const;  // whatever the direction, in the air too
    bool wheel_grounded(int wheel) const;
    int grounded_wheels() const;
    // How much a grounded wheel slides: 0 holding the road, toward 1 skidding (Bullet's
    // friction solve); 0 in the air.
    float wheel_slip(int wheel) const;
    struct WheelPose {
        glm::vec3 position;
        glm::quat rotation;  // steering and spin included; local x is the car's right
    };
    WheelPose wheel_pose(int wheel) const;

    bool engine_on() const { return engine; }
    void start_engine() { engine = true; }
    void stop_engine() { engine = false; }  // no drive force; brakes still work

    // Puts the car back on its wheels: yaw of `yaw_direction` only, 3 units higher, at rest,
    // with the resetting flag set until the game clears it.
    void reset(glm::vec3 yaw_direction);
    bool resetting() const { return reset_pending; }
    void set_resetting(bool on) { reset_pending = on; }

    // A disabled car leaves the world's steps: no suspension, no drive, wheels read airborne.
    void set_enabled(bool on);
    bool enabled() const { return active; }
    phys::BodyId chassis() const { return chassis_id; }

private:
    class Hook;

    void update(float dt);
    void apply_controls(float dt, glm::vec3 velocity, glm::vec3 forward);
    void apply_body_forces(float dt);
    float steer_angle(float dt, float speed_kmh);
    struct Drive {
        float force;
        bool over_limit;  // faster than the engine may push: it holds back instead
    };
    Drive drive_force(float gas, float speed_kmh, float dt);
    void set_drive(const Drive& drive, float brake, float handbrake, float dt);
    bool chassis_ready() const;

    phys::World& world;
    phys::BodyId chassis_id;
    btRigidBody* rigid = nullptr;
    CarDesc car_desc;
    CarTuning car_tuning;
    CarInput controls;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::unique_ptr<Hook> hook;
    std::array<bool, 4> grounded{};
    float steer_position = 0;  // [-1, 1], follows the input at the steering rate
    bool boost_wanted = false;
    bool boost_active = false;
    bool engine = true;
    bool reset_pending = false;
    bool active = false;
};

}  // namespace zd::vehicle
