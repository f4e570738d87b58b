#pragma once
// Builds the Bullet collision shape of a body from its colliders, with the body's scale baked
// into the dimensions (exact for any scale, where Bullet's own scaling is not).

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "platform/physics/types.h"

class btTriangleIndexVertexArray;

namespace zd::phys {

// A convex collider and where it sits in the body's frame (for sweeps).
struct ConvexPart {
    const btConvexShape* shape;
    btTransform local;
};

struct BuiltShape {
    BuiltShape();
    ~BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;

    btCollisionShape* root = nullptr;
    std::vector<ConvexPart> convex_parts;
    float min_half_extent = 0;  // of the body's bounding box, for motion thresholds

    // Ownership of the root, its children and any triangle data they reference.
    std::vector<std::unique_ptr<btCollisionShape>> owned;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    std::vector<std::vector<btVector3>> mesh_vertices;
    std::vector<std::vector<int>> mesh_indices;
};

// `moving` bodies get convex hulls for their meshes (Bullet cannot move triangle meshes).
BuiltShape build_shape(const std::vector<ShapeDesc>& shapes, glm::vec3 scale, bool moving);

}  // namespace zd::phys
