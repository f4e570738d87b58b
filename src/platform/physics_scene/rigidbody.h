/*
 * Declares the Rigidbody component and its enums. PhysicsSystem reads the fields when it builds
 * the body; the setters for kinematic, gravity and constraints also update a body that already
 * exists.
 */
#pragma once
// A physics body on an object: mass, gravity, kinematic and constraint switches, forces.

#include "platform/core/engine.h"

namespace zd {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
enum class CollisionDetection { Discrete, Continuous };

template <>
struct EnumNames<ForceMode> {
    // Listed in the order of the enumerators; keep both in step.
    static constexpr std::array names{"Force", "Impulse", "VelocityChange", "Acceleration"};
};
template <>
struct EnumNames<CollisionDetection> {
    static constexpr std::array names{"Discrete", "Continuous"};
};

// Constraint bits, as physics packages name them.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1, FreezePositionY = 2, FreezePositionZ = 4;
constexpr int FreezeRotationX = 8, FreezeRotationY = 16, FreezeRotationZ = 32;
// Sums of the axis bits: 1 + 2 + 4 is 7 and 8 + 16 + 32 is 56. Freezing Y movement and all
// rotation is 2 + 56 = 58.
constexpr int FreezePosition = 7, FreezeRotation = 56, FreezeAll = 63;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
    ZD_COMPONENT(Rigidbody, Component)
public:
    static void describe(Describe<Rigidbody>& d);

    // Raised to at least 0.001 when the body is built.
    float mass = 1;
    float drag = 0;
    // Clamped to 0 to 1 at build, without the tenfold reduction that drag gets.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    CollisionDetection collisionDetectionMode = CollisionDetection::Discrete;

    void set_kinematic(bool on);
    void set_use_gravity(bool on);
    void set_constraints(int mask);
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 v);
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    void add_explosion_force(float force, Vec3 position, float radius, float upwards = 0);

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};

}  // namespace zd
