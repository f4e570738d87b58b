/*
 * Answers Bullet's wheel rays from the world's raycast, using the chassis layer's collision mask
 * and leaving the chassis out.
 */
#include "platform/vehicle/wheel_raycaster.h"

#include "platform/physics/convert.h"

namespace zd::vehicle {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    const glm::vec3 start = phys::to_glm(from);
    const glm::vec3 span = phys::to_glm(to) - start;
    const float length = glm::length(span);
    const std::uint32_t mask = world.collision_mask(world.layer(chassis));
    const auto hit = world.raycast(start, span, length, mask, false, chassis);
    if (!hit || length <= 0) return nullptr;
    result.m_hitPointInWorld = phys::to_bt(hit->point);
    result.m_hitNormalInWorld = phys::to_bt(hit->normal);
    // Share of the ray travelled before the hit: 0.3 m along a 0.6 m ray gives 0.5.
    result.m_distFraction = hit->distance / length;
    // Bullet reads a non-null result as ground contact.
    return world.bullet_body(hit->body);
}

}  // namespace zd::vehicle
