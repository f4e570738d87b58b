#include "platform/physics/box_overlap.h"

#include <cmath>
#include <glm/glm.hpp>

namespace zd::phys {

namespace {

// Apart by this much, no point Bullet keeps in a manifold would still count as touching (it
// drops points that drift 0.02 apart); inside by this much, Bullet reports the touch as well.
constexpr double kClearlyApart = 0.05;
constexpr double kClearlyInside = 0.02;
// Edges closer to parallel than this give no axis of their own; the faces then decide.
constexpr double kParallel = 1e-9;

glm::dvec3 to_d(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btVector3 to_bt(const glm::dvec3& v) {
    return {btScalar(v.x), btScalar(v.y), btScalar(v.z)};
}

double radius_along(const glm::dvec3 (&axes)[3], const glm::dvec3& half, const glm::dvec3& axis) {
    return half.x * std::abs(glm::dot(axis, axes[0])) + half.y * std::abs(glm::dot(axis, axes[1])) +
           half.z * std::abs(glm::dot(axis, axes[2]));
}

// The middle of the face, edge or corner of a box that lies furthest along `direction`.
glm::dvec3 furthest(const glm::dvec3& center, const glm::dvec3 (&axes)[3], const glm::dvec3& half,
                    const glm::dvec3& direction) {
    constexpr double kSquare = 1e-6;  // an axis this square to the direction spans the face
    glm::dvec3 p = center;
    for (int i = 0; i < 3; ++i) {
        const double along = glm::dot(direction, axes[i]);
        if (std::abs(along) > kSquare) p += (along > 0 ? half[i] : -half[i]) * axes[i];
    }
    return p;
}

// The axes are worked in a's frame, where b's axes are the columns of r.
struct Search {
    double least = INFINITY;
    int axis = -1;  // 0-2 a's faces, 3-5 b's faces, 6-14 a's edge i against b's edge j
    bool positive = true;

    // False once the axis shows the boxes clearly apart.
    bool test(int axis_id, double reach, double distance, double length) {
        const double overlap = (reach - std::abs(distance)) / length;
        if (overlap < -kClearlyApart) return false;
        if (overlap < least) {
            least = overlap;
            axis = axis_id;
            positive = distance >= 0;
        }
        return true;
    }
};

}  // namespace

BoxOverlap box_overlap(const OrientedBox& box_a, const OrientedBox& box_b) {
    glm::dvec3 a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = to_d(box_a.axes.getColumn(i));
        b[i] = to_d(box_b.axes.getColumn(i));
    }
    const glm::dvec3 ha = to_d(box_a.half), hb = to_d(box_b.half);
    const glm::dvec3 between = to_d(box_a.center) - to_d(box_b.center);  // from b toward a
    double r[3][3], abs_r[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = glm::dot(between, a[i]);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a[i], b[j]);
            abs_r[i][j] = std::abs(r[i][j]);
        }
    }
    Search search;
    const BoxOverlap apart{BoxOverlap::Kind::Apart};
    for (int i = 0; i < 3; ++i) {
        const double reach = ha[i] + hb[0] * abs_r[i][0] + hb[1] * abs_r[i][1] + hb[2] * abs_r[i][2];
        if (!search.test(i, reach, t[i], 1)) return apart;
    }
    for (int j = 0; j < 3; ++j) {
        const double reach = ha[0] * abs_r[0][j] + ha[1] * abs_r[1][j] + ha[2] * abs_r[2][j] + hb[j];
        const double distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (!search.test(3 + j, reach, distance, 1)) return apart;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const double length = std::sqrt(std::max(0.0, 1 - r[i][j] * r[i][j]));
            if (length < kParallel) continue;
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const double reach = ha[i1] * abs_r[i2][j] + ha[i2] * abs_r[i1][j] +
                                 hb[j1] * abs_r[i][j2] + hb[j2] * abs_r[i][j1];
            const double distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (!search.test(6 + 3 * i + j, reach, distance, length)) return apart;
        }
    }
    BoxOverlap out;
    if (!(search.least >= kClearlyInside)) return out;
    glm::dvec3 normal = search.axis < 3   ? a[search.axis]
                        : search.axis < 6 ? b[search.axis - 3]
                                          : glm::normalize(glm::cross(a[(search.axis - 6) / 3],
                                                                      b[(search.axis - 6) % 3]));
    if (!search.positive) normal = -normal;
    out.kind = BoxOverlap::Kind::Deep;
    out.depth = btScalar(search.least);
    out.normal = to_bt(normal);
    // Halfway through where the two overlap along the normal, at the deepest part of the
    // smaller box (a sensor inside a large volume is met where the sensor is).
    const double along_a = glm::dot(normal, to_d(box_a.center)), reach_a = radius_along(a, ha, normal);
    const double along_b = glm::dot(normal, to_d(box_b.center)), reach_b = radius_along(b, hb, normal);
    const double middle = (std::max(along_a - reach_a, along_b - reach_b) +
                           std::min(along_a + reach_a, along_b + reach_b)) / 2;
    const bool a_smaller = ha.x * ha.y * ha.z <= hb.x * hb.y * hb.z;
    const glm::dvec3 deepest = a_smaller ? furthest(to_d(box_a.center), a, ha, -normal)
                                         : furthest(to_d(box_b.center), b, hb, normal);
    out.point = to_bt(deepest + normal * (middle - glm::dot(normal, deepest)));
    return out;
}

}  // namespace zd::phys
