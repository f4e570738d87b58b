#pragma once
// How two boxes overlap, by the separating-axis test (the faces of both and every pair of
// edges), worked out in double precision. It answers only what is certain: apart by more than
// a margin, or overlapping by more than one. The shallow cases in between are left to Bullet's
// manifolds, whose kept points decide when a touch begins and ends.

#include "platform/physics/swept_box.h"

namespace zd::phys {

struct BoxOverlap {
    enum class Kind { Apart, Deep, Unsure };
    Kind kind = Kind::Unsure;
    // For Deep only: how far they overlap along `normal` (pointing from b toward a, the way
    // that takes a out of b soonest), and a point halfway through the overlap there.
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

BoxOverlap box_overlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace zd::phys
