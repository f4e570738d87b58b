/*
 * Folds every simulated step into two running FNV-1a hashes. Motion goes through add_motion, which
 * feeds both hashes, while contact fields go through add_value and reach only the full one. The
 * result depends on the order of the bytes, so callers must pass movers and contacts in a
 * reproducible order.
 */
#include "platform/physics/step_digest.h"

namespace zd::phys {

void StepDigest::add_step(const std::vector<Body*>& movers,
                          const std::vector<ContactEvent>& contacts) {
    // Hashing the step index first makes a step without movers or contacts count too.
    add_motion(steps_++);
    for (const Body* body : movers) {
        const btTransform& pose = body->rigid->getWorldTransform();
        const btQuaternion rotation = pose.getRotation();
        const btVector3 velocity = body->rigid->getLinearVelocity();
        // Copying into ten plain floats keeps the unused fourth component of Bullet's vectors out
        // of the hash. Bits are compared, not values, so 0 and -0 differ.
        const float values[] = {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z(),
                                rotation.x(),         rotation.y(),         rotation.z(),
                                rotation.w(),         velocity.x(),         velocity.y(),
                                velocity.z()};
        add_motion(body->id);
        add_motion(values);
    }
    for (const ContactEvent& e : contacts) {
        // Field by field: the event's padding bytes hold whatever the heap left there.
        add_value(e.body_a);
        add_value(e.body_b);
        add_value(e.phase);
        add_value(e.kind);
        add_value(e.point);
        add_value(e.normal);
        add_value(e.relative_velocity);
    }
}

void StepDigest::add(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;  // FNV-1a prime
    }
}

}  // namespace zd::phys
