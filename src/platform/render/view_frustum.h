#pragma once
// The six planes of a camera's view volume, taken from its projection-times-view matrix, so a
// draw list can skip what no pixel of the view would show.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zd::gfx {

class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& view_proj);
    // Whether any part of the sphere may be inside the view (conservative near the corners).
    bool sees(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset; normalised
};

// The radius around a mesh's origin once a model matrix has scaled it.
float scaled_radius(const glm::mat4& model, float radius);

}  // namespace zd::gfx
