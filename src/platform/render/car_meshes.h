#pragma once
// The four cars, generated: each a painted body (white, tinted by its paint material) and a
// trim mesh in its own colours (glass, lights, bumpers, grille), both in the car's frame with
// the origin at the centre of mass: wheels sit at (+-0.8, 0, +-1.3) with a 0.36 radius.

#include "platform/render/mesh_data.h"

namespace zd::gfx {

enum class CarStyle { sport, muscle, buggy, van };

struct CarMeshes {
    MeshData paint;
    MeshData trim;
};

CarMeshes make_car(CarStyle style);
// A tyre with a light five-spoke rim on both faces, so its turning shows; axle along x.
MeshData make_spoked_wheel(float radius = 0.36f, float width = 0.28f, int segments = 20);

}  // namespace zd::gfx
