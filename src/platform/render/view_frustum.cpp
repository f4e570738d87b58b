/*
 * Turns a view-projection matrix into six inward-facing planes and tests bounding spheres against
 * them.
 */
#include "platform/render/view_frustum.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace zd::gfx {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // glm stores columns, so a row takes one element from each.
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        // A clip-space point is inside when -w <= x <= w, which gives the two planes w + x >= 0
        // and w - x >= 0; y and z work alike.
        planes_[axis * 2] = w + row(axis);
        planes_[axis * 2 + 1] = w - row(axis);
    }
    for (glm::vec4& plane : planes_) {
        // With unit normals the dot product in sees() is a distance that can be compared with a
        // radius.
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool ViewFrustum::sees(glm::vec3 centre, float radius) const {
    return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
        return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius;
    });
}

// The longest axis counts, so the sphere still covers an unevenly scaled mesh: scales 1, 2, 3 turn
// radius 2 into 6.
float scaled_radius(const glm::mat4& m, float radius) {
    return radius * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                              glm::length(glm::vec3(m[2]))});
}

}  // namespace zd::gfx
