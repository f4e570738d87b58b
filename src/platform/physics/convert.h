#pragma once
// Conversions between glm and Bullet values, for the code that talks to Bullet directly.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zd::phys {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(glm::vec3 position, glm::quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Bullet's query callbacks hand back normals in the hit object's frame unless told otherwise.
inline btVector3 world_normal(const btCollisionObject* object, const btVector3& normal,
                              bool in_world) {
    return in_world ? normal : object->getWorldTransform().getBasis() * normal;
}

}  // namespace zd::phys
