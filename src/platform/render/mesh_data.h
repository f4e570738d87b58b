#pragma once
// Triangle meshes as the renderer takes them. Winding: each triangle (a, b, c) is ordered so
// that cross(b - a, c - a) points out of the surface, which in our left-handed world (y up,
// forward +z, right +x) reads clockwise when seen from outside.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/render/handle_pool.h"

namespace zd::gfx {

using MeshId = Handle<struct MeshTag>;

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty: computed on upload
    std::vector<glm::vec2> uvs;      // empty: all (0, 0)
    std::vector<glm::vec4> colors;   // empty: all white
    std::vector<std::uint32_t> indices;

    std::size_t triangle_count() const { return indices.size() / 3; }
};

// Empty when the mesh can be uploaded, else what is wrong with it.
std::string mesh_error(const MeshData& mesh);

// Smooth normals from the triangles, weighted by their area.
void compute_normals(MeshData& mesh);

// Moves, turns and scales a mesh in place; a mirroring transform keeps the faces outward.
void transform_mesh(MeshData& mesh, const glm::mat4& transform);

// Adds the triangles of `part` (moved by `transform`) to `mesh`, filling in the optional
// attributes either side lacks so the two combine.
void append_mesh(MeshData& mesh, MeshData part, const glm::mat4& transform = glm::mat4(1.0f));

// Gives every vertex the same colour (vertex colours multiply the material colour).
void paint_mesh(MeshData& mesh, const glm::vec4& colour);

}  // namespace zd::gfx
