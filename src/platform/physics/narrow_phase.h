#pragma once
// Bullet's box-box contacts, with short cuts for pairs where one box belongs to a trigger (no
// solver needs their manifold): a pair nobody hears keeps an empty manifold, and boxes that are
// clearly apart or clearly overlapping are settled by a separating-axis test, whose deepest
// overlap is the manifold's one point. The shallow cases in between are Bullet's own box-box
// test, with no point kept from an earlier step. The pairs keep their manifolds as Bullet makes
// and drops them, so the solver meets the solid contacts in the same order as without this.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace zd::phys {

class BoxBoxCreateFunc final : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
};

}  // namespace zd::phys
