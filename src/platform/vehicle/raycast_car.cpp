/*
 * Builds a Bullet raycast vehicle on an existing chassis body and drives it from a hook that the
 * world calls before each step. A step first sets steering, drive and brakes, then lets Bullet
 * work out the wheels and suspension, then records wheel contact, which the air forces read. When
 * the chassis body is not found, the constructor leaves both vehicle and hook empty, so the car
 * cannot be enabled.
 */
#include "platform/vehicle/raycast_car.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/convert.h"
#include "platform/vehicle/wheel_raycaster.h"

namespace zd::vehicle {

using phys::to_bt;
using phys::to_glm;

namespace {

const btVector3 kWheelDown(0, -1, 0);
// With the axle along -x Bullet's wheel forward is +z, and positive steering turns toward +x.
const btVector3 kWheelAxle(-1, 0, 0);

btRaycastVehicle::btVehicleTuning bullet_tuning(const CarDesc& car) {
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = car.suspension_stiffness;
    tuning.m_suspensionCompression = car.damping_compression;
    tuning.m_suspensionDamping = car.damping_relaxation;
    // Bullet takes travel in centimetres. The cap at the rest length keeps the spring from being
    // compressed below zero length: with 0.25 travel and 0.3 rest the result is 25.
    tuning.m_maxSuspensionTravelCm =
        100 * std::min(car.suspension_travel, car.suspension_rest_length);
    tuning.m_frictionSlip = car.friction_slip;
    // Hard landings need far more than the car's weight per wheel.
    tuning.m_maxSuspensionForce = car.mass * kGravity * 6;
    return tuning;
}

}  // namespace

// Bullet would run a vehicle as an action, after the step has moved the bodies; before it,
// the suspension's push is solved together with gravity and a car at rest reads at rest.
class RaycastCar::Hook : public phys::StepHook {
public:
    explicit Hook(RaycastCar& car) : car(car) {}
    void pre_step(float dt) override { car.update(dt); }

private:
    RaycastCar& car;
};

RaycastCar::RaycastCar(phys::World& world, phys::BodyId chassis, const CarDesc& desc,
                       const CarTuning& tuning)
    : world(world), chassis_id(chassis), car_desc(desc), car_tuning(tuning) {
    rigid = world.bullet_body(chassis);
    if (!rigid) {
        log_warning("vehicle: chassis body " + std::to_string(chassis) + " does not exist");
        return;
    }
    // The driver's inputs must act at once even after a long stop, so the body is never allowed to
    // fall asleep.
    rigid->forceActivationState(DISABLE_DEACTIVATION);
    // The vehicle keeps a plain pointer to the raycaster, so the raycaster must outlive it; the
    // order of the members in the class ensures that on destruction.
    raycaster = std::make_unique<WheelRaycaster>(world, chassis);
    const btRaycastVehicle::btVehicleTuning wheel_tuning = bullet_tuning(desc);
    vehicle = std::make_unique<btRaycastVehicle>(wheel_tuning, rigid, raycaster.get());
    // Axis indices for right, up and forward: x, y and z of the chassis frame.
    vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelDesc& wheel : desc.wheels) {
        btWheelInfo& info = vehicle->addWheel(to_bt(wheel.position), kWheelDown, kWheelAxle,
                                              desc.suspension_rest_length, desc.wheel_radius,
                                              wheel_tuning, wheel.steer);
        info.m_rollInfluence = desc.roll_influence;
        // Bullet fills this in on the first step only; the anti-lock brake reads it before.
        info.m_wheelsSuspensionForce = 0;
    }
    hook = std::make_unique<Hook>(*this);
    set_enabled(true);
}

RaycastCar::~RaycastCar() {
    // Takes the hook out of the world before the hook is freed, as the world would otherwise call
    // into a destroyed car.
    set_enabled(false);
}

void RaycastCar::set_enabled(bool on) {
    // Acting only on a change keeps the hook from being added or removed twice.
    if (!hook || on == active) return;
    active = on;
    if (on) {
        world.add_step_hook(hook.get());
    } else {
        world.remove_step_hook(hook.get());
        // No further update will refresh the contacts, so old ones would go on being reported.
        grounded.fill(false);
    }
}

// The order of the tests matters: `rigid` is a plain pointer into the world and may be read only
// once the body is known to exist.
bool RaycastCar::chassis_ready() const {
    // The body may have been destroyed, disabled or made kinematic since the last step.
    return vehicle && world.exists(chassis_id) && rigid->isInWorld() &&
           !rigid->isStaticOrKinematicObject();
}

void RaycastCar::update(float dt) {
    if (!chassis_ready()) {
        grounded.fill(false);
        return;
    }
    // The world may have reconfigured the body (kinematic and back) since the last step.
    if (rigid->getActivationState() != DISABLE_DEACTIVATION) {
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    const btTransform& pose = rigid->getWorldTransform();
    const glm::vec3 forward = to_glm(pose.getBasis().getColumn(2));
    // Controls come before updateVehicle(), which turns them into wheel impulses. The grip limit
    // for braking therefore uses the suspension force left by the previous step.
    apply_controls(dt, to_glm(rigid->getLinearVelocity()), forward);
    vehicle->updateVehicle(dt);
    for (int i = 0; i < 4; ++i) grounded[i] = vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    apply_body_forces(dt);
}

float RaycastCar::speed_kmh() const {
    if (!world.exists(chassis_id)) return 0;
    const glm::vec3 forward = world.rotation(chassis_id) * glm::vec3(0, 0, 1);
    // The factor 3.6 turns m/s into km/h, so 10 m/s forward reads as 36.
    return 3.6f * glm::dot(world.velocity(chassis_id), forward);
}

float RaycastCar::abs_speed_kmh() const {
    return 3.6f * glm::length(world.velocity(chassis_id));
}

bool RaycastCar::wheel_grounded(int wheel) const {
    return wheel >= 0 && wheel < 4 && grounded[wheel];
}

int RaycastCar::grounded_wheels() const {
    return int(std::count(grounded.begin(), grounded.end(), true));
}

float RaycastCar::wheel_slip(int wheel) const {
    if (!vehicle || !wheel_grounded(wheel)) return 0.0f;
    // Bullet's skid value is 1 at full grip and falls as the wheel slides, so 0.25 gives a slip of
    // 0.75.
    return std::clamp(1.0f - vehicle->getWheelInfo(wheel).m_skidInfo, 0.0f, 1.0f);
}

RaycastCar::WheelPose RaycastCar::wheel_pose(int wheel) const {
    if (!vehicle || wheel < 0 || wheel >= 4) return {glm::vec3(0), glm::quat(1, 0, 0, 0)};
    const btWheelInfo& info = vehicle->getWheelInfo(wheel);
    const glm::vec3 body_position = world.position(chassis_id);
    const glm::quat body_rotation = world.rotation(chassis_id);
    // The wheel centre hangs below its mounting point by the current suspension length, in the
    // chassis frame.
    const glm::vec3 local = to_glm(info.m_chassisConnectionPointCS) +
                            glm::vec3(0, -info.m_raycastInfo.m_suspensionLength, 0);
    const glm::quat steer = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
    const glm::quat spin = glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    // Read from the right: the wheel spins about its axle, is then steered, and last turns with
    // the body. Another order would tilt the spin axis wrongly.
    return {body_position + body_rotation * local, body_rotation * steer * spin};
}

void RaycastCar::reset(glm::vec3 yaw_direction) {
    if (!vehicle || !world.exists(chassis_id)) return;
    const glm::vec3 current = world.rotation(chassis_id) * glm::vec3(0, 0, 1);
    // A zero or vertical direction has no yaw, so the car then keeps its present heading.
    const glm::vec2 flat = glm::length(glm::vec2(yaw_direction.x, yaw_direction.z)) > 1e-6f
                               ? glm::vec2(yaw_direction.x, yaw_direction.z)
                               : glm::vec2(current.x, current.z);
    // Yaw is measured from +z toward +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90 degrees.
    const float yaw = std::atan2(flat.x, flat.y);
    world.set_transform(chassis_id, world.position(chassis_id) + glm::vec3(0, 3, 0),
                        glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    world.set_velocity(chassis_id, glm::vec3(0));
    world.set_angular_velocity(chassis_id, glm::vec3(0));
    rigid->clearForces();
    vehicle->resetSuspension();
    steer_position = 0;
    reset_pending = true;
}

}  // namespace zd::vehicle
