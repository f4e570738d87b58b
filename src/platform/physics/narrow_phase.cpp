#include "platform/physics/narrow_phase.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/body.h"
#include "platform/physics/box_overlap.h"

namespace zd::phys {

namespace {

class TriggerBoxBox final : public btBoxBoxCollisionAlgorithm {
public:
    TriggerBoxBox(const btCollisionAlgorithmConstructionInfo& info,
                  const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
        : btBoxBoxCollisionAlgorithm(nullptr, info, body0, body1), manifold_(own_manifold()) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* out) override {
        if (!manifold_) return;
        const Body* a = body_of(body0->getCollisionObject());
        const Body* b = body_of(body1->getCollisionObject());
        if (a && b && !heard(*a, *b)) {
            manifold_->clearManifold();
            return;
        }
        const BoxOverlap overlap =
            box_overlap(OrientedBox::around(*body0->getCollisionShape(), body0->getWorldTransform()),
                        OrientedBox::around(*body1->getCollisionShape(), body1->getWorldTransform()));
        // No point is kept from an earlier step: Bullet keeps one as long as the bodies move
        // along its normal, and a trigger, which nothing pushes back, can pass right through
        // and on (a car's sensor went on touching a ramp it had left 50 m behind).
        manifold_->clearManifold();
        if (overlap.kind == BoxOverlap::Kind::Unsure) {
            btBoxBoxCollisionAlgorithm::processCollision(body0, body1, info, out);
            return;
        }
        if (overlap.kind == BoxOverlap::Kind::Apart) return;
        // The manifold's points are on b, with the normal pointing from b toward a.
        out->setPersistentManifold(manifold_);
        out->addContactPoint(overlap.normal, overlap.point + overlap.normal * (overlap.depth / 2),
                             -overlap.depth);
    }

private:
    // The manifold the base made for the pair (it keeps it to itself).
    btPersistentManifold* own_manifold() {
        static btManifoldArray found;  // reused: pairs come and go during play
        found.resize(0);
        getAllContactManifolds(found);
        return found.size() ? found[0] : nullptr;
    }

    btPersistentManifold* manifold_;
};

}  // namespace

btCollisionAlgorithm* BoxBoxCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const Body* a = body_of(body0->getCollisionObject());
    const Body* b = body_of(body1->getCollisionObject());
    if (a && b && (a->trigger || b->trigger)) {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxBox));
        return new (memory) TriggerBoxBox(info, body0, body1);
    }
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
    return new (memory) btBoxBoxCollisionAlgorithm(nullptr, info, body0, body1);
}

}  // namespace zd::phys
