#pragma once
// btCollisionWorld::rayTest with boxes solved exactly. Bullet casts rays against convex
// shapes iteratively, which drifts by centimetres on large boxes and misses kilometre-wide
// ones: wrong wheel heights on a wide ground box. Everything else is Bullet's own test.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace zd::phys {

void exact_ray_test(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);

}  // namespace zd::phys
