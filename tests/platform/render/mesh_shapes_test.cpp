// The primitive shapes: outward faces (the renderer culls by winding), normals that agree,
// the sizes asked for, and meshes that combine.

#include "platform/render/mesh_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace zd::gfx {
namespace {

// Builds each primitive mesh and measures it: the volume enclosed, the size of its bounding box,
// and whether the winding of its triangles agrees with its normals. The helpers work on plain
// MeshData without a renderer. The table of shapes runs all of these checks on each entry, and
// further tests cover the car body, joining and transforming meshes, computed normals and the
// messages of mesh_error.
constexpr float pi = std::numbers::pi_v<float>;

// Positive for a closed mesh whose triangles face outward.
float signed_volume(const MeshData& m) {
    float volume = 0.0f;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                        c = m.positions[m.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin, positive when it faces away from it.
        // Over a closed mesh the parts outside cancel, so the origin may lie anywhere. For a unit
        // box 12 triangles give 1/12 each, 1 in total, and inward faces would give -1.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

glm::vec3 extent(const MeshData& m) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (auto p : m.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Low and high cancel only if the box is centred on the origin. An empty mesh passes this too,
    // but then the returned size is hugely negative and the caller's size check fails.
    EXPECT_NEAR(glm::length(low + high), 0.0f, 1e-4f) << "not centred";
    return high - low;
}

// Every triangle's winding agrees with the normals of its corners.
int triangles_against_normals(const MeshData& m) {
    int wrong = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f) {
            // A triangle without area has no direction to compare, so it counts once as wrong
            // instead of once per corner.
            ++wrong;  // degenerate
            continue;
        }
        // Corner normals of round shapes lean away from the flat face, so they only have to be on
        // its side. A normal at a right angle already counts as wrong.
        for (auto corner : {a, b, c}) wrong += glm::dot(face, m.normals[corner]) <= 0.0f;
    }
    return wrong;
}

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    glm::vec3 size;
    float volume;  // 0: an open surface
    float volume_tolerance;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, FaceOutwardWithMatchingNormalsAndSize) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = c.make();
    EXPECT_EQ(mesh_error(mesh), "");
    EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
    EXPECT_EQ(triangles_against_normals(mesh), 0);
    const glm::vec3 size = extent(mesh);
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    // The signed volume means something only for a closed mesh, so the plane and the quad skip it.
    if (c.volume > 0.0f) {
        EXPECT_NEAR(signed_volume(mesh), c.volume, c.volume_tolerance);
    }
}

// Round shapes are built from flat facets and enclose slightly less than the formula: 64 sides
// give the cylinder about 1.568 instead of 1.571, hence its tolerance. The ramp is half of its 4
// by 1 by 6 box, and the wheel's width runs along x, with its diameter of 0.7 along y and z.
INSTANTIATE_TEST_SUITE_P(
    Primitives, Shapes,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                      return make_box({2, 3, 4});
                  },
                  {2, 3, 4},
                  24,
                  1e-3f},
        ShapeCase{"plane", [] { return make_plane(10, 6); }, {10, 0, 6}, 0, 0},
        ShapeCase{"quad", [] { return make_quad(2, 1); }, {2, 1, 0}, 0, 0},
        ShapeCase{"cylinder",
                  [] { return make_cylinder(0.5f, 2, 64); },
                  {1, 2, 1},
                  pi * 0.25f * 2,
                  0.01f},
        ShapeCase{"sphere", [] { return make_sphere(1, 64, 32); }, {2, 2, 2}, 4.0f / 3 * pi, 0.03f},
        ShapeCase{"ramp",
                  [] {
                      return make_ramp({4, 1, 6});
                  },
                  {4, 1, 6},
                  12,
                  1e-3f},
        ShapeCase{"wheel",
                  [] { return make_wheel(0.35f, 0.25f, 64); },
                  {0.25f, 0.7f, 0.7f},
                  pi * 0.35f * 0.35f * 0.25f,
                  1e-3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, OpenSurfacesFaceTheirDocumentedSide) {
    EXPECT_EQ(make_plane().normals[0], glm::vec3(0, 1, 0));
    // The quad faces -z, toward a camera that looks along +z.
    EXPECT_EQ(make_quad().normals[0], glm::vec3(0, 0, -1));
}

TEST(Shapes, RampRisesAlongPlusZ) {
    const MeshData ramp = make_ramp({2, 1, 4});
    for (auto p : ramp.positions) {
        // The ramp is centred, so its high edge is at y 0.5 and its far end at z 2; only corners
        // of the high edge pass the 0.4 limit.
        if (p.y > 0.4f) {
            EXPECT_GT(p.z, 1.9f) << "the high edge belongs at +z";
        }
    }
}

TEST(Shapes, CarBodyPointsAlongPlusZWithADarkCabin) {
    const CarBodyShape shape{.width = 1.8f, .height = 1.3f, .length = 4.2f};
    const MeshData car = make_car_body(shape);
    EXPECT_EQ(mesh_error(car), "");
    EXPECT_EQ(triangles_against_normals(car), 0);
    const glm::vec3 size = extent(car);
    EXPECT_NEAR(size.x, shape.width, 1e-4f);
    EXPECT_NEAR(size.y, shape.height, 1e-4f);
    EXPECT_NEAR(size.z, shape.length, 1e-4f);
    EXPECT_GT(signed_volume(car), 0.0f);
    // The nose slopes low at the front; the cabin roof is the top of the car.
    float nose_top = -1e9f, rest_top = -1e9f;
    int dark = 0;
    for (std::size_t i = 0; i < car.positions.size(); ++i) {
        const glm::vec3 p = car.positions[i];
        // The car reaches from z -2.1 to 2.1, so this takes the corners in the front 0.6 as the
        // nose.
        if (p.z > 1.5f)
            nose_top = std::max(nose_top, p.y);
        else
            rest_top = std::max(rest_top, p.y);
        dark += car.colors[i].r < 0.5f;
    }
    // Height 0 is the middle of the car, so the nose stays in its lower half while the roof
    // reaches 1.3 / 2 = 0.65.
    EXPECT_LT(nose_top, 0.0f);
    EXPECT_NEAR(rest_top, 0.65f, 1e-4f);
    EXPECT_GT(dark, 0);
    // Some corners must be dark and some not: the cabin, but not the whole body.
    EXPECT_LT(dark, static_cast<int>(car.positions.size()));
}

TEST(MeshData, MirroringTransformKeepsFacesOutward) {
    MeshData box = make_box();
    transform_mesh(box, glm::scale(glm::mat4(1.0f), {-2, 1, 1}));
    // Scaling x by -2 doubles the volume and flips the winding. If transform_mesh did not turn the
    // triangles round again, this would be -2.
    EXPECT_NEAR(signed_volume(box), 2.0f, 1e-4f);
    EXPECT_EQ(triangles_against_normals(box), 0);
}

TEST(MeshData, AppendFillsWhatOnePartLacks) {
    MeshData combined = make_box();
    MeshData coloured = make_box();
    paint_mesh(coloured, {0, 0, 1, 1});
    // Now each part lacks something the other has: the first has no colours, the second no texture
    // coordinates. Both lists must be filled up to the vertex count, or mesh_error would object.
    coloured.uvs.clear();
    append_mesh(combined, coloured, glm::translate(glm::mat4(1.0f), {3, 0, 0}));
    EXPECT_EQ(mesh_error(combined), "");
    ASSERT_EQ(combined.colors.size(), 48u);
    EXPECT_EQ(combined.colors[0], glm::vec4(1.0f));  // the first part reads white
    EXPECT_EQ(combined.colors[47], glm::vec4(0, 0, 1, 1));
    EXPECT_NEAR(signed_volume(combined), 2.0f, 1e-4f);
    // The second box's indices must move up by the 24 vertices of the first, so its last one, 23,
    // becomes 47.
    EXPECT_EQ(*std::max_element(combined.indices.begin(), combined.indices.end()), 47u);
}

TEST(MeshData, ComputedNormalsFollowTheWinding) {
    const MeshData box = make_box();
    MeshData recomputed = box;
    recomputed.normals.clear();
    compute_normals(recomputed);
    for (std::size_t i = 0; i < box.normals.size(); ++i) {
        // The box has separate corners for each face, so no normal is averaged across an edge, and
        // the recomputed ones must point exactly the same way.
        EXPECT_NEAR(glm::dot(recomputed.normals[i], box.normals[i]), 1.0f, 1e-5f) << i;
    }
}

TEST(MeshData, ErrorsNameWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(MeshData&)> spoil;
    };
    const Case cases[] = {
        {"no triangles", [](MeshData& m) { m.indices.clear(); }},
        {"multiple of 3", [](MeshData& m) { m.indices.pop_back(); }},
        {"out of range", [](MeshData& m) { m.indices[4] = 999; }},
        {"normal count", [](MeshData& m) { m.normals.pop_back(); }},
        {"uv count", [](MeshData& m) { m.uvs.push_back({}); }},
        {"colour count", [](MeshData& m) { m.colors.resize(3); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh box and breaks one rule only, so the message found belongs
        // to that damage.
        MeshData mesh = make_box();
        c.spoil(mesh);
        EXPECT_NE(mesh_error(mesh).find(c.what), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace zd::gfx
