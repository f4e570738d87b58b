/*
 * Casts a ray by letting the broadphase pick candidate objects and then testing each one: boxes,
 * and compounds made only of boxes, go through a closed-form slab test, and other shapes go to
 * Bullet's own single-object test. Both routes report to the same callback, whose closest-hit
 * fraction they share. Candidates come from the broadphase bounds, so those must be current before
 * a cast. The two end points must differ, because the ray direction is normalised.
 */
#include "platform/physics/exact_ray.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace zd::phys {

namespace {

struct BoxHit {
    float fraction;
    btVector3 normal;  // world space
};

// Slab test of the segment from -> to (fraction 0..1) against a box; a segment starting
// inside the box does not hit it, as with Bullet's convex tests.
bool ray_box(const btTransform& pose, const btVector3& half, const btVector3& from,
             const btVector3& to, BoxHit& hit) {
    // Working in the box's frame turns it into three axis-aligned slabs. The pose is rigid, so
    // fractions along the segment are the same in both frames.
    const btTransform to_local = pose.inverse();
    const btVector3 a = to_local(from);
    const btVector3 d = to_local(to) - a;
    float enter = 0, leave = 1;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this slab would divide by almost zero. It either lies within the
        // slab for its whole length, leaving the interval unchanged, or misses the box.
        if (btFabs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        const float sign = d[i] > 0 ? -1.f : 1.f;  // the face the segment comes in through
        // With a half extent of 1, a start at -3 and a delta of 4, sign is -1, so the segment
        // enters at (-1 + 3) / 4 = 0.5 and leaves at (1 + 3) / 4 = 1.
        const float t_in = (sign * half[i] - a[i]) / d[i];
        const float t_out = (-sign * half[i] - a[i]) / d[i];
        if (t_in > enter) {
            enter = t_in;
            axis = i;
            side = sign;
        }
        leave = btMin(leave, t_out);
        if (enter > leave) return false;
    }
    // No slab was entered after fraction 0, so the segment starts inside the box or on its
    // surface, and there is no entry face to take a normal from.
    if (axis < 0) return false;
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    hit = {enter, pose.getBasis() * normal};
    return true;
}

bool is_box(const btCollisionShape* shape) {
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

bool all_boxes(const btCompoundShape& compound) {
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!is_box(compound.getChildShape(i))) return false;
    }
    return true;
}

class Traversal : public btBroadphaseRayCallback {
public:
    Traversal(const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& callback)
        : from(from), to(to), callback(callback) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // The broadphase reads these inverses and signs for its own bounds tests; a zero
            // component gets a huge finite value in place of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at fraction 0 cannot be beaten, so the remaining candidates need no work.
        if (callback.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (is_box(shape)) {
            test_box(object, pose, static_cast<const btBoxShape&>(*shape));
        } else if (shape->isCompound() && all_boxes(static_cast<const btCompoundShape&>(*shape))) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                test_box(object, pose * compound.getChildTransform(i),
                         static_cast<const btBoxShape&>(*compound.getChildShape(i)));
            }
        } else {
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), object,
                                            shape, pose, callback);
        }
        return true;
    }

private:
    void test_box(const btCollisionObject* object, const btTransform& pose, const btBoxShape& box) {
        BoxHit hit;
        // The extents with margin are the full size of the box; Bullet stores the inner dimensions
        // with the margin taken off.
        if (!ray_box(pose, box.getHalfExtentsWithMargin(), from, to, hit)) return;
        // A callback that lowers its closest fraction gets only nearer hits from here on, while
        // one that leaves it at 1 gets each box hit short of the end point.
        if (hit.fraction >= callback.m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult result(object, nullptr, hit.normal, hit.fraction);
        // The normal was already rotated by the box's pose, child rotation included, so it is
        // passed as a world-space one.
        callback.addSingleResult(result, true);
    }

    btVector3 from, to;
    btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

void exact_ray_test(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
    Traversal traversal(from, to, callback);
    world.getBroadphase()->rayTest(from, to, traversal);
}

}  // namespace zd::phys
