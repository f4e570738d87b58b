/*
 * Checks, shades, transforms and joins triangle meshes held as parallel vertex arrays plus
 * indices. Except in mesh_error(), the indices are used unchecked, so they must already point at
 * existing positions. append_mesh() builds on the others: it completes the attributes of both
 * sides, transforms its own copy of the part and then shifts the part's indices past the vertices
 * already there.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>
#include <utility>

namespace zd::gfx {
namespace {

template <typename T>
bool size_fits(const std::vector<T>& attribute, std::size_t vertices) {
    return attribute.empty() || attribute.size() == vertices;
}

template <typename T>
void fill_missing(std::vector<T>& attribute, std::size_t vertices, const T& value) {
    if (attribute.size() < vertices) attribute.resize(vertices, value);
}

}  // namespace

std::string mesh_error(const MeshData& mesh) {
    const std::size_t vertices = mesh.positions.size();
    // This test also guards the max_element() call below, whose result could not be dereferenced
    // for an empty list.
    if (vertices == 0 || mesh.indices.empty()) return "mesh has no triangles";
    if (mesh.indices.size() % 3 != 0) return "index count is not a multiple of 3";
    if (!size_fits(mesh.normals, vertices)) return "normal count differs from position count";
    if (!size_fits(mesh.uvs, vertices)) return "uv count differs from position count";
    if (!size_fits(mesh.colors, vertices)) return "colour count differs from position count";
    auto highest = *std::max_element(mesh.indices.begin(), mesh.indices.end());
    if (highest >= vertices) return "index " + std::to_string(highest) + " is out of range";
    return {};
}

void compute_normals(MeshData& mesh) {
    mesh.normals.assign(mesh.positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger faces pull harder on the shared normal.
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                          mesh.positions[c] - mesh.positions[a]);
        mesh.normals[a] += face;
        mesh.normals[b] += face;
        mesh.normals[c] += face;
    }
    for (auto& n : mesh.normals) {
        const float length = glm::length(n);
        // Vertices that no triangle uses, or whose faces cancel out, have a zero sum and get an
        // upward normal instead of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void transform_mesh(MeshData& mesh, const glm::mat4& transform) {
    for (auto& p : mesh.positions) p = glm::vec3(transform * glm::vec4(p, 1.0f));
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: stretching x
    // by 2 halves the normal's x before it is normalized. The transform must therefore be
    // invertible.
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(transform));
    for (auto& n : mesh.normals) n = glm::normalize(normal_matrix * n);
    // A negative determinant means mirroring, which reverses the winding; swapping two corners of
    // each triangle turns the faces outward again.
    if (glm::determinant(glm::mat3(transform)) < 0.0f) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

void append_mesh(MeshData& mesh, MeshData part, const glm::mat4& transform) {
    // Normals are computed before the transform so that they are turned together with the
    // positions.
    if (part.normals.empty()) compute_normals(part);
    transform_mesh(part, transform);
    // Taken before the vertices are joined, since it is both the old vertex count and the index
    // shift: with 8 vertices present, the part's index 2 becomes 10.
    const std::size_t base = mesh.positions.size();
    if (mesh.normals.size() != base) compute_normals(mesh);
    fill_missing(mesh.uvs, base, glm::vec2(0.0f));
    fill_missing(part.uvs, part.positions.size(), glm::vec2(0.0f));
    const bool coloured = !mesh.colors.empty() || !part.colors.empty();
    // Colours stay absent while neither side has them; otherwise the side without any is filled
    // with white, which leaves its look unchanged.
    if (coloured) {
        fill_missing(mesh.colors, base, glm::vec4(1.0f));
        fill_missing(part.colors, part.positions.size(), glm::vec4(1.0f));
    }
    auto extend = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    extend(mesh.positions, part.positions);
    extend(mesh.normals, part.normals);
    extend(mesh.uvs, part.uvs);
    if (coloured) extend(mesh.colors, part.colors);
    mesh.indices.reserve(mesh.indices.size() + part.indices.size());
    for (auto index : part.indices)
        mesh.indices.push_back(static_cast<std::uint32_t>(base + index));
}

void paint_mesh(MeshData& mesh, const glm::vec4& colour) {
    mesh.colors.assign(mesh.positions.size(), colour);
}

}  // namespace zd::gfx
