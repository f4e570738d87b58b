#pragma once
// The primitive shapes cars, tracks and props are built from. Every shape is centred on its
// bounding box (the plane lies at y = 0), faces outward, and has normals and uvs.

#include <glm/vec3.hpp>

#include "platform/render/mesh_data.h"

namespace zd::gfx {

MeshData make_box(glm::vec3 size = glm::vec3(1.0f));
// Ground plane in x/z facing +y.
MeshData make_plane(float width = 10.0f, float depth = 10.0f);
// Upright quad in x/y facing -z, toward a camera that looks along +z at it.
MeshData make_quad(float width = 1.0f, float height = 1.0f);
// Upright cylinder along y with closed ends.
MeshData make_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshData make_sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Wedge whose slope rises along +z: low edge at -z, a vertical back face at +z.
MeshData make_ramp(glm::vec3 size = glm::vec3(4.0f, 1.0f, 6.0f));

// A stylised car body pointing along +z: painted body in white (tinted by the material) and a
// dark cabin. Wheels are separate objects so they can turn.
struct CarBodyShape {
    float width = 1.8f;
    float height = 1.3f;
    float length = 4.2f;
};
MeshData make_car_body(const CarBodyShape& shape = {});
// A wheel turning about the x axis.
MeshData make_wheel(float radius = 0.35f, float width = 0.25f, int segments = 20);

}  // namespace zd::gfx
