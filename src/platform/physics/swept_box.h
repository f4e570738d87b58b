#pragma once
// A separating-axis test of a box moving in a straight line (turning a little on the way)
// against a box at rest. It answers "certainly apart all the way" or "may meet"; a sweep only
// pays for its time-of-impact query when the boxes may meet.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionShape;

namespace zd::phys {

struct OrientedBox {
    btVector3 center;
    btMatrix3x3 axes;  // columns: the box's own x, y and z in the world
    btVector3 half;

    // The box around `shape` (its exact box, or the box of its bounds) placed at `pose`.
    static OrientedBox around(const btCollisionShape& shape, const btTransform& pose);
};

// A box that starts as `moving`, ends `motion` further on and stays within `slack` of that
// straight path (its turning, the queries' tolerance); whether it may touch `still` on the way.
// False only when some axis separates them for the whole motion.
bool may_meet(const OrientedBox& moving, const btVector3& motion, btScalar slack,
              const OrientedBox& still);

// The same against whatever `object` is: each of its boxes when it is made of boxes, else the
// box of its broadphase bounds.
bool may_meet(const OrientedBox& moving, const btVector3& motion, btScalar slack,
              const btCollisionObject& object);

}  // namespace zd::phys
