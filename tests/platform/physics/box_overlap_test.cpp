// The box test that settles deep trigger overlaps without a manifold: what it calls apart or
// deep must agree with Bullet's own box-box contacts, on a table of cases and on random boxes.

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <random>

#include "platform/physics/box_overlap.h"

namespace zd::phys {
namespace {

using Kind = BoxOverlap::Kind;

// The angle is in radians and half holds half the side lengths. The axis is normalized here, so it
// may have any length but zero.
OrientedBox box(btVector3 at, btVector3 half, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
    return {at, btMatrix3x3(btQuaternion(axis.normalized(), angle)), half};
}

TEST(BoxOverlapTest, TellsApartDeepAndShallow) {
    struct Case {
        const char* what;
        OrientedBox a, b;
        Kind kind;
        btScalar depth;  // for Deep
        // Points from b toward a, the way a would have to move to get out; compared for Deep only,
        // like the depth.
        btVector3 normal;
    };
    const btVector3 unit(0.5f, 0.5f, 0.5f);
    // Depth is the shortest way out. The sunk crate reaches down to -0.2 under a floor whose top
    // is at 0, which gives 0.2. In the large volume the small box spans 1 to 2 in height and the
    // volume -2 to 4: leaving upward takes 4 - 1 = 3, downward 2 + 2 = 4, and sideways more. The
    // two Unsure cases lie 0.01 to either side of touching.
    const Case cases[] = {
        {"side by side", box({2, 0, 0}, unit), box({0, 0, 0}, unit), Kind::Apart, 0, {}},
        {"sunk into the floor", box({0, 0.3f, 0}, unit), box({0, -0.5f, 0}, {10, 0.5f, 10}),
         Kind::Deep, 0.2f, {0, 1, 0}},
        {"deep to the left", box({-0.4f, 0, 0}, unit), box({0, 0, 0}, unit), Kind::Deep, 0.6f,
         {-1, 0, 0}},
        {"just touching", box({0.99f, 0, 0}, unit), box({0, 0, 0}, unit), Kind::Unsure, 0, {}},
        {"a hair apart", box({1.01f, 0, 0}, unit), box({0, 0, 0}, unit), Kind::Unsure, 0, {}},
        // Both turned 45 degrees about different axes: only an edge pair parts them.
        {"edges apart", box({0, 0, 0}, unit, {0, 0, 1}, SIMD_PI / 4),
         box({1.3f, 0, 0.75f}, unit, {1, 0, 0}, SIMD_PI / 4), Kind::Apart, 0, {}},
        {"inside a large volume", box({3, 1.5f, 20}, {1, 0.5f, 2}), box({0, 1, 30}, {12, 3, 35}),
         Kind::Deep, 3, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const BoxOverlap got = box_overlap(c.a, c.b);
        EXPECT_EQ(got.kind, c.kind) << c.what;
        if (got.kind != Kind::Deep || c.kind != Kind::Deep) continue;
        EXPECT_NEAR(got.depth, c.depth, 1e-4f) << c.what;
        EXPECT_NEAR(got.normal.dot(c.normal), 1, 1e-4f) << c.what;
        // The point lies in the overlap, inside both boxes.
        for (const OrientedBox* inside : {&c.a, &c.b}) {
            // In Bullet a vector times a matrix multiplies by the transpose, which for a rotation
            // is the inverse, so this turns the world offset into the box's own axes, where half
            // applies.
            const btVector3 local = (got.point - inside->center) * inside->axes;
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(btFabs(local[i]), inside->half[i] + 1e-4f) << c.what;
        }
    }
}

// Bullet's box-box contacts of two boxes, the deepest first: +infinity when it finds none.
btScalar bullet_separation(const OrientedBox& a, const OrientedBox& b) {
    // Receives the contacts from Bullet's detector and keeps the smallest distance, which is
    // negative for an overlap. Without any contact the starting value BT_LARGE_FLOAT remains, and
    // the test below compares with exactly that.
    struct Deepest : btDiscreteCollisionDetectorInterface::Result {
        btScalar distance = BT_LARGE_FLOAT;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
            distance = btMin(distance, depth);
        }
    } result;
    const btBoxShape shape_a(a.half), shape_b(b.half);
    btBoxBoxDetector detector(&shape_a, &shape_b);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = btTransform(a.axes, a.center);
    input.m_transformB = btTransform(b.axes, b.center);
    detector.getClosestPoints(input, result, nullptr);
    return result.distance;
}

TEST(BoxOverlapTest, AgreesWithBulletsBoxBoxContacts) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1), size(0.1f, 3);
    auto vector = [&](float scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
    int deep = 0, apart = 0;
    for (int i = 0; i < 5000; ++i) {
        // Centres lie within 3 of the origin on each axis and half sizes run from 0.1 to 3, so the
        // pairs range from well apart to one inside the other.
        const OrientedBox a = box(vector(3), btVector3(size(random), size(random), size(random)),
                                  vector(1), unit(random) * 3);
        const OrientedBox b = box(vector(3), btVector3(size(random), size(random), size(random)),
                                  vector(1), unit(random) * 3);
        const BoxOverlap got = box_overlap(a, b);
        const btScalar bullet = bullet_separation(a, b);
        // Unsure makes no claim, so such pairs are not compared with Bullet. Deep must come with
        // some contact at or below zero distance, and Apart with none at all, not even a near one.
        if (got.kind == Kind::Deep) {
            ++deep;
            EXPECT_LE(bullet, 0) << "case " << i << ": Bullet sees no overlap";
            EXPECT_GE(got.depth, btScalar(0.02));
        } else if (got.kind == Kind::Apart) {
            ++apart;
            EXPECT_EQ(bullet, BT_LARGE_FLOAT) << "case " << i << ": Bullet sees a contact";
        }
    }
    EXPECT_GT(deep, 1000);  // both answers come up often enough to mean something
    EXPECT_GT(apart, 1000);
}

}  // namespace
}  // namespace zd::phys
