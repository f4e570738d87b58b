/*
 * Builds simple solids and flat shapes, then composes a car body and a wheel from them. The basic
 * shapes write vertices and indices straight into a MeshData through the helpers, which set
 * normals and keep the winding outward. Flat faces get vertices of their own so that edges stay
 * sharp, while curved sides share vertices and shade smoothly. The composite shapes place finished
 * parts with append_mesh() or transform_mesh(), which carry normals and indices along.
 */
#include "platform/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace zd::gfx {
namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
// Multiplied with the material colour, so the glass is a very dark tint of the car's paint.
const glm::vec4 glass_colour(0.12f, 0.14f, 0.18f, 1.0f);

std::uint32_t next_index(const MeshData& mesh) {
    return static_cast<std::uint32_t>(mesh.positions.size());
}

void add_vertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

void add_triangle_indices(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat quad from its corners as seen from outside: bottom-left, bottom-right, top-right,
// top-left; the texture reads upright and unmirrored from that side.
void add_quad(MeshData& mesh, glm::vec3 bl, glm::vec3 br, glm::vec3 tr, glm::vec3 tl) {
    // With bottom-left (-1, -1, 0), bottom-right (1, -1, 0) and top-left (-1, 1, 0) the product is
    // (0, 0, -4), so the face looks toward -z, where the viewer stands. The index order below
    // winds to the same side.
    const glm::vec3 normal = glm::normalize(glm::cross(tl - bl, br - bl));
    const auto base = next_index(mesh);
    add_vertex(mesh, bl, normal, {0.0f, 0.0f});
    add_vertex(mesh, br, normal, {1.0f, 0.0f});
    add_vertex(mesh, tr, normal, {1.0f, 1.0f});
    add_vertex(mesh, tl, normal, {0.0f, 1.0f});
    add_triangle_indices(mesh, base, base + 3, base + 2);
    add_triangle_indices(mesh, base, base + 2, base + 1);
}

// A quad around `centre` spanned by half-extent vectors toward the viewer's right and up.
void add_face(MeshData& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
    add_quad(mesh, centre - right - up, centre + right - up, centre + right + up,
             centre - right + up);
}

// A flat triangle already in outward order, its uvs taken from the z/y plane of a side wall.
void add_side_triangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 half) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = next_index(mesh);
    for (glm::vec3 p : {a, b, c}) {
        // Dividing by the half size maps -half to 0 and +half to 1, so the texture spans the whole
        // wall; half.y and half.z must not be 0.
        add_vertex(mesh, p, normal, {0.5f + 0.5f * p.z / half.z, 0.5f + 0.5f * p.y / half.y});
    }
    add_triangle_indices(mesh, base, base + 1, base + 2);
}

// Azimuth 0 faces +z and grows toward -x, so uv.x runs left to right seen from outside.
glm::vec3 around_y(float angle) {
    return {-std::sin(angle), 0.0f, std::cos(angle)};
}

// Builds a fan around a centre vertex. The rim has segments + 1 vertices, the last repeating the
// first, so triangle j can use j + 1 without wrapping round. Rim vertices are not shared with the
// cylinder's side because their normals point along y.
void add_cap(MeshData& mesh, float radius, float y, int segments, bool top) {
    const glm::vec3 normal(0.0f, top ? 1.0f : -1.0f, 0.0f);
    const auto centre = next_index(mesh);
    add_vertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const glm::vec3 d = around_y(two_pi * j / segments);
        add_vertex(mesh, d * radius + glm::vec3(0.0f, y, 0.0f), normal,
                   {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z});
    }
    for (int j = 0; j < segments; ++j) {
        const auto a = centre + 1 + j, b = a + 1;
        // Seen from above the rim runs one way and from below the other, so the two caps need
        // opposite orders to face outward.
        if (top)
            add_triangle_indices(mesh, centre, b, a);
        else
            add_triangle_indices(mesh, centre, a, b);
    }
}

}  // namespace

// Six faces of 4 vertices each give 24 vertices and 12 triangles. Each face's right vector is the
// right of someone looking at it from outside, which is why the +z face uses -x and the -z face
// +x.
MeshData make_box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData mesh;
    add_face(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0});
    add_face(mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0});
    add_face(mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
    add_face(mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
    add_face(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
    add_face(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
    return mesh;
}

MeshData make_plane(float width, float depth) {
    MeshData mesh;
    // With +x as right and +z as up, the single face looks toward +y; from below its winding is
    // reversed.
    add_face(mesh, glm::vec3(0.0f), {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f});
    return mesh;
}

MeshData make_quad(float width, float height) {
    MeshData mesh;
    // The single face looks toward -z, so it reads upright to a viewer looking along +z.
    add_face(mesh, glm::vec3(0.0f), {width * 0.5f, 0, 0}, {0, height * 0.5f, 0});
    return mesh;
}

MeshData make_cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    MeshData mesh;
    // Column j puts its bottom vertex at index 2j and its top one at 2j + 1. The seam column is
    // stored twice, with u = 0 and u = 1, or the last strip would run the whole texture backwards.
    for (int j = 0; j <= segments; ++j) {
        const glm::vec3 d = around_y(two_pi * j / segments);
        const float u = static_cast<float>(j) / segments;
        add_vertex(mesh, d * radius + glm::vec3(0, -half, 0), d, {u, 0.0f});
        add_vertex(mesh, d * radius + glm::vec3(0, half, 0), d, {u, 1.0f});
    }
    // These indices count from 0, so the side must be the first thing added to the mesh; the caps
    // follow with their own base.
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const auto bl = 2 * j, tl = bl + 1, br = bl + 2, tr = bl + 3;
        add_triangle_indices(mesh, bl, tl, tr);
        add_triangle_indices(mesh, bl, tr, br);
    }
    add_cap(mesh, radius, half, segments, true);
    add_cap(mesh, radius, -half, segments, false);
    return mesh;
}

MeshData make_sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    // Rows run from the top pole to the bottom one, each with segments + 1 vertices so the seam
    // has both u values. A pole is thus a row of vertices at practically one point, each with its
    // own u.
    for (int i = 0; i <= rings; ++i) {
        const float polar = std::numbers::pi_v<float> * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const glm::vec3 n = around_y(two_pi * j / segments) * std::sin(polar) +
                                glm::vec3(0, std::cos(polar), 0);
            add_vertex(mesh, n * radius, n,
                       {static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // With 8 segments a row has 9 vertices, so ring 1, segment 2 has top-left 11 and
            // bottom-left 20.
            const auto tl = i * row + j, tr = tl + 1, bl = tl + row, br = bl + 1;
            // At the poles one edge of the cell shrinks to a point, so the triangle using that
            // edge is left out. What remains is 2 * segments * (rings - 1) triangles.
            if (i > 0) add_triangle_indices(mesh, bl, tl, tr);
            if (i + 1 < static_cast<std::uint32_t>(rings)) add_triangle_indices(mesh, bl, tr, br);
        }
    }
    return mesh;
}

// The slope climbs from the bottom edge at -z to the top edge at +z. The height is 0 at -z, so
// there is no wall there and five faces close the wedge.
MeshData make_ramp(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData mesh;
    add_face(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
    add_face(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0});
    add_quad(mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});
    add_side_triangle(mesh, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, h);
    add_side_triangle(mesh, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, h);
    return mesh;
}

// Parts are sized as fractions of the shape and centred on the origin. For length 4 and height 1,
// the body box is 3.12 long and spans z -2 to 1.12, and the nose takes the last 0.88 up to z 2.
// The body is 0.45 high with the cabin's 0.55 on top.
MeshData make_car_body(const CarBodyShape& shape) {
    const float w = shape.width, h = shape.height, l = shape.length;
    const float bottom = -0.5f * h;
    const float body_height = 0.45f * h;
    const float nose_length = 0.22f * l;
    const float cabin_height = h - body_height;
    const float cabin_length = 0.36f * l;
    const float cabin_z = -0.1f * l;
    const float screen_length = 0.14f * l;
    // In each product the half turn applies first and the move second; the other order would swing
    // the part round to the opposite end of the car.
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), std::numbers::pi_v<float>, {0, 1, 0});
    auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    const float body_y = bottom + 0.5f * body_height;
    const float cabin_y = bottom + body_height + 0.5f * cabin_height;

    MeshData car;
    const float body_length = l - nose_length;
    append_mesh(car, make_box({w, body_height, body_length}),
                at({0, body_y, -0.5f * l + 0.5f * body_length}));
    // The nose slopes down toward the front: a wedge turned to rise toward the back.
    append_mesh(car, make_ramp({w, body_height, nose_length}),
                at({0, body_y, 0.5f * l - 0.5f * nose_length}) * turned);
    MeshData cabin = make_box({0.8f * w, cabin_height, cabin_length});
    // The front screen is turned to fall toward +z, while the rear one keeps the ramp's own rise
    // toward +z. Both are placed in the cabin's own space, half a cabin plus half a screen from
    // its centre, so they meet its walls exactly.
    append_mesh(cabin, make_ramp({0.8f * w, cabin_height, screen_length}),
                at({0, 0, 0.5f * (cabin_length + screen_length)}) * turned);
    append_mesh(cabin, make_ramp({0.8f * w, cabin_height, screen_length}),
                at({0, 0, -0.5f * (cabin_length + screen_length)}));
    // Painted before joining so that just the cabin is dark; append_mesh() then fills the
    // uncoloured body with white.
    paint_mesh(cabin, glass_colour);
    append_mesh(car, std::move(cabin), at({0, cabin_y, cabin_z}));
    return car;
}

MeshData make_wheel(float radius, float width, int segments) {
    MeshData wheel = make_cylinder(radius, width, segments);
    // A quarter turn about z lays the cylinder's y axis along x, making x the axle and `width` the
    // extent along it.
    transform_mesh(wheel,
                   glm::rotate(glm::mat4(1.0f), 0.5f * std::numbers::pi_v<float>, {0, 0, 1}));
    return wheel;
}

}  // namespace zd::gfx
