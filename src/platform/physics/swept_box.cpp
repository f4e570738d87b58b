/*
 * Decides cheaply whether a box moving in a straight line can reach an object. The object is
 * broken down into oriented boxes, or replaced by its broadphase bounds, and each box goes to the
 * pairwise test. That test projects both boxes onto candidate axes and stops at the first one that
 * keeps them apart. Bounds and slack only make boxes larger, so a caller may skip its query on
 * false but must not take true as a hit.
 */
#include "platform/physics/swept_box.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace zd::phys {

namespace {

// Half the length of the box's shadow on `axis`, which must be a unit vector. Half sizes (1, 2, 3)
// measured along the box's own y axis give 2.
btScalar radius_along(const OrientedBox& box, const btVector3& axis) {
    return box.half.x() * btFabs(axis.dot(box.axes.getColumn(0))) +
           box.half.y() * btFabs(axis.dot(box.axes.getColumn(1))) +
           box.half.z() * btFabs(axis.dot(box.axes.getColumn(2)));
}

// Whether `axis` keeps the two apart during the whole motion.
bool separates(btVector3 axis, const OrientedBox& moving, const btVector3& motion,
               btScalar slack, const OrientedBox& still) {
    // A zero motion ends up here as well, since its cross products vanish. Returning false only
    // says that this axis proves nothing; the others still decide.
    const btScalar length = axis.length();
    if (length < btScalar(1e-6)) return false;  // two parallel edges: no axis here
    axis /= length;
    const btScalar start = axis.dot(moving.center - still.center);
    const btScalar end = start + axis.dot(motion);
    const btScalar reach = radius_along(moving, axis) + radius_along(still, axis) + slack;
    // The centre offset changes linearly, so its extremes are the two ends. With a reach of 2,
    // moving from 5 to 3 stays apart, but 5 to -5 passes through: neither end test holds.
    return btMin(start, end) > reach || btMax(start, end) < -reach;
}

bool is_box(const btCollisionShape& shape) {
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// True for a compound without children too; may_meet then has nothing to loop over and answers
// false.
bool made_of_boxes(const btCompoundShape& compound) {
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!is_box(*compound.getChildShape(i))) return false;
    return true;
}

}  // namespace

OrientedBox OrientedBox::around(const btCollisionShape& shape, const btTransform& pose) {
    if (is_box(shape)) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        return {pose.getOrigin(), pose.getBasis(), box.getHalfExtentsWithMargin()};
    }
    // Bounds are taken in the shape's own frame and then posed, so they turn with it. They need
    // not be centred on the origin: low (0, 0, 0) and high (2, 4, 6) give centre and half size (1,
    // 2, 3).
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    return {pose((low + high) * btScalar(0.5)), pose.getBasis(), (high - low) * btScalar(0.5)};
}

bool may_meet(const OrientedBox& moving, const btVector3& motion, btScalar slack,
              const OrientedBox& still) {
    // The faces of both boxes, their edges against each other and the motion against each
    // box's edges: the faces of the swept box and of the still one, and every edge pair.
    for (int i = 0; i < 3; ++i) {
        const btVector3 a = moving.axes.getColumn(i), b = still.axes.getColumn(i);
        if (separates(a, moving, motion, slack, still)) return false;
        if (separates(b, moving, motion, slack, still)) return false;
        if (separates(motion.cross(a), moving, motion, slack, still)) return false;
        if (separates(motion.cross(b), moving, motion, slack, still)) return false;
        for (int j = 0; j < 3; ++j)
            if (separates(a.cross(still.axes.getColumn(j)), moving, motion, slack, still))
                return false;
    }
    return true;
}

bool may_meet(const OrientedBox& moving, const btVector3& motion, btScalar slack,
              const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (is_box(shape)) return may_meet(moving, motion, slack, OrientedBox::around(shape, pose));
    if (shape.isCompound() && made_of_boxes(static_cast<const btCompoundShape&>(shape))) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // Child transforms are relative to the compound, so the object's pose is applied on
            // top.
            const OrientedBox child = OrientedBox::around(*compound.getChildShape(i),
                                                          pose * compound.getChildTransform(i));
            if (may_meet(moving, motion, slack, child)) return true;
        }
        return false;
    }
    // The object must be in a collision world, or it has no proxy to read. These bounds are
    // aligned to the world axes, hence the identity basis.
    const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    const OrientedBox bounds{(proxy.m_aabbMin + proxy.m_aabbMax) * btScalar(0.5),
                             btMatrix3x3::getIdentity(),
                             (proxy.m_aabbMax - proxy.m_aabbMin) * btScalar(0.5)};
    return may_meet(moving, motion, slack, bounds);
}

}  // namespace zd::phys
