// The box test in front of the sweeps may only ever say "apart" when the boxes are apart for
// the whole motion: checked against Bullet's own time-of-impact query on random motions, and
// on a few cases where only the edge and motion axes tell the boxes apart.

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <random>

#include "platform/physics/swept_box.h"

namespace zd::phys {
namespace {

btTransform pose(btVector3 at, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
    return btTransform(btQuaternion(axis.normalized(), angle), at);
}

OrientedBox box_at(const btTransform& at, btVector3 half) {
    return {at.getOrigin(), at.getBasis(), half};
}

TEST(SweptBox, SaysApartOnlyWhereTheBoxesStayApart) {
    struct Case {
        const char* what;
        btVector3 from, to, still_at;
        btScalar still_turn;  // about y
        bool may_meet;
    };
    const btVector3 half(0.5f, 0.5f, 0.5f);
    const Case cases[] = {
        {"passes alongside", {-5, 0, 0}, {5, 0, 0}, {0, 0, 1.2f}, 0, false},
        {"passes through", {-5, 0, 0}, {5, 0, 0}, {0, 0, 0.5f}, 0, true},
        {"starts inside", {0.2f, 0, 0}, {0.3f, 0, 0}, {0, 0, 0}, 0, true},
        {"stops short", {-5, 0, 0}, {-1.2f, 0, 0}, {0, 0, 0}, 0, false},
        {"ends touching", {-5, 0, 0}, {-0.995f, 0, 0}, {0, 0, 0}, 0, true},
        // The swept bounds overlap the box; only the motion's own axes part them.
        {"diagonal past a corner", {-5, -5, 0}, {5, 5, 0}, {2.5f, -2.5f, 0}, 0, false},
        {"diagonal past a turned box", {-5, -5, 0}, {5, 5, 0}, {2.5f, -2.5f, 0}, 0.7f, false},
        {"diagonal into a turned box", {-5, -5, 0}, {5, 5, 0}, {0.6f, -0.6f, 0}, 0.7f, true},
    };
    for (const Case& c : cases) {
        const OrientedBox moving = box_at(pose(c.from), half);
        const OrientedBox still = box_at(pose(c.still_at, {0, 1, 0}, c.still_turn), half);
        EXPECT_EQ(may_meet(moving, c.to - c.from, 0.01f, still), c.may_meet) << c.what;
    }
}

// Bullet's continuous cast of one box past another, as the sweeps run it.
bool bullet_meets(const btBoxShape& a, const btTransform& from, const btTransform& to,
                  const btBoxShape& b, const btTransform& at) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btContinuousConvexCollision cast(&a, &b, &simplex, &epa);
    btConvexCast::CastResult result;
    return cast.calcTimeOfImpact(from, to, at, at, result);
}

TEST(SweptBox, NeverMissesWhatBulletsCastMeets) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 2), turn(-0.3f, 0.3f);
    auto vector = [&](float scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
    int met = 0, told_apart = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 half_a(size(random), size(random), size(random));
        const btVector3 half_b(size(random), size(random), size(random));
        const btBoxShape a(half_a), b(half_b);
        const btTransform from = pose(vector(4), vector(1), unit(random) * 3);
        // Moving and turning as a car does in a step, now and then much further.
        const btVector3 travel = vector(i % 10 ? 1.5f : 8);
        const btTransform to(btQuaternion(vector(1).normalized(), turn(random)) * from.getRotation(),
                             from.getOrigin() + travel);
        const btTransform at = pose(vector(4), vector(1), unit(random) * 3);
        const btScalar angle = from.getRotation().angleShortestPath(to.getRotation());
        const OrientedBox moving = OrientedBox::around(a, from);
        const bool maybe = may_meet(moving, travel, angle * moving.half.length() + 0.01f,
                                    OrientedBox::around(b, at));
        if (bullet_meets(a, from, to, b, at)) {
            ++met;
            EXPECT_TRUE(maybe) << "case " << i;
        } else if (!maybe) {
            ++told_apart;
        }
    }
    EXPECT_GT(met, 100);         // the cases do meet often enough to mean something
    EXPECT_GT(told_apart, 1000);  // and the test spares most of the queries that meet nothing
}

}  // namespace
}  // namespace zd::phys
