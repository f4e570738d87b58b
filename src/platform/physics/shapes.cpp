/*
 * Turns a list of collider descriptions into one Bullet shape at a given scale. Each description
 * becomes one child, either a primitive or a mesh, and finish() then picks the root: an empty
 * shape, the lone child itself, or a compound. The result owns the shapes, mesh interfaces and
 * vertex and index buffers, because Bullet links them by raw pointer and frees none of them.
 * Whether the body moves decides how a mesh is built: a convex hull if it does, a triangle mesh if
 * it does not.
 */
#include "platform/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/convert.h"

namespace zd::phys {

// Defined here because destroying the owned shapes and meshes needs their complete Bullet types.
BuiltShape::BuiltShape() = default;
BuiltShape::~BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;

namespace {

constexpr float kMinDimension = 0.001f;
constexpr float kDefaultMargin = 0.04f;

// Bullet's collision margin must stay well inside small shapes.
float margin_for(float smallest_dimension) {
    // A smallest dimension of 0.1 gives a margin of 0.02; from 0.2 upward the default 0.04
    // applies.
    return std::min(kDefaultMargin, 0.2f * smallest_dimension);
}

// The body's scale as seen along the collider's own axes (exact for axis-aligned colliders).
glm::vec3 scale_in_collider(const ShapeDesc& desc, glm::vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(desc.rotation);
    const glm::vec3 s = glm::abs(scale);
    // Each length is the stretch along one collider axis. With scale (2, 1, 3) and a quarter turn
    // about y, the collider's x axis lies along the body's z and so gets 3. The absolute value
    // drops mirroring, which has no effect on the size of a primitive.
    return {glm::length(s * axes[0]), glm::length(s * axes[1]), glm::length(s * axes[2])};
}

// Call add() for each description and finish() once at the end; the root does not exist before
// that.
class Builder {
public:
    Builder(BuiltShape& out, glm::vec3 scale, bool moving)
        : out(out), scale(scale), moving(moving) {}

    void add(const ShapeDesc& desc) {
        if (desc.kind == ShapeKind::Mesh) {
            add_mesh(desc);
        } else {
            const glm::vec3 s = scale_in_collider(desc, scale);
            // The centre uses the signed scale, so a mirrored body has its colliders moved to the
            // other side, although their sizes use only the magnitude.
            add_child(make_primitive(desc, s), to_bt(scale * desc.center, desc.rotation), true);
        }
    }

    void finish() {
        // Even with no usable collider the root is a real shape, so the bounds query below has
        // something to work on.
        if (children.empty()) {
            out.root = own(std::make_unique<btEmptyShape>());
        } else if (children.size() == 1 && is_identity(children[0].local)) {
            out.root = children[0].shape;
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, int(children.size()));
            // The compound refers to its children without owning them; they stay alive through
            // out.owned.
            for (const Child& c : children) compound->addChildShape(c.local, c.shape);
            out.root = own(std::move(compound));
        }
        btVector3 lo, hi;
        out.root->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // Half of the thinnest side of the bounding box: bounds of 2 by 1 by 4 give 0.5. An empty
        // shape is forced to 0, whatever bounds Bullet reports for it.
        out.min_half_extent =
            children.empty() ? 0.f : std::max(kMinDimension, half[half.minAxis()]);
    }

private:
    struct Child {
        btCollisionShape* shape;
        btTransform local;
    };

    template <typename T>
    T* own(std::unique_ptr<T> shape) {
        // The raw pointer stays valid as the list grows, because only the owning pointers are
        // moved and not the shapes.
        T* raw = shape.get();
        out.owned.push_back(std::move(shape));
        return raw;
    }

    static bool is_identity(const btTransform& t) {
        return t.getOrigin().fuzzyZero() && t.getRotation() == btQuaternion::getIdentity();
    }

    void add_child(btCollisionShape* shape, const btTransform& local, bool convex) {
        children.push_back({shape, local});
        // The flag must be true only for shapes derived from btConvexShape, as the cast is
        // unchecked. Triangle meshes pass false and so stay out of convex_parts.
        if (convex) out.convex_parts.push_back({static_cast<btConvexShape*>(shape), local});
    }

    btCollisionShape* make_primitive(const ShapeDesc& desc, glm::vec3 s) {
        switch (desc.kind) {
            case ShapeKind::Sphere: {
                // A sphere cannot become an ellipsoid, so the largest axis scale sets the radius
                // and the result covers the stretched shape.
                const float r = std::max(kMinDimension, desc.radius * std::max({s.x, s.y, s.z}));
                return own(std::make_unique<btSphereShape>(r));
            }
            case ShapeKind::Capsule: {
                const float r = std::max(kMinDimension, desc.radius * std::max(s.x, s.z));
                // Bullet wants the length between the cap centres, not the total height: height 2
                // with radius 0.5 gives 1. If the caps alone are taller than the requested height,
                // the length is 0 and a sphere remains.
                const float straight = std::max(0.f, desc.height * s.y - 2 * r);
                return own(std::make_unique<btCapsuleShape>(r, straight));
            }
            case ShapeKind::Cylinder: {
                const float r = std::max(kMinDimension, desc.radius * std::max(s.x, s.z));
                const float half_h = std::max(kMinDimension, 0.5f * desc.height * s.y);
                auto shape = std::make_unique<btCylinderShape>(btVector3(r, half_h, r));
                // Changing the margin keeps the outer size of a cylinder or box, since Bullet
                // adjusts the inner dimensions to match.
                shape->setMargin(margin_for(std::min(r, half_h)));
                return own(std::move(shape));
            }
            default: {
                // The sign of a half extent is ignored, and a flat side is thickened to the
                // minimum dimension.
                const glm::vec3 half = glm::max(glm::abs(desc.half_extents) * s, kMinDimension);
                auto shape = std::make_unique<btBoxShape>(to_bt(half));
                shape->setMargin(margin_for(std::min({half.x, half.y, half.z})));
                return own(std::move(shape));
            }
        }
    }

    // Vertices go straight into the body's frame, so the child needs no transform.
    void add_mesh(const ShapeDesc& desc) {
        const std::size_t vertex_count = desc.vertices.size();
        const bool indices_ok = std::all_of(desc.indices.begin(), desc.indices.end(),
                                            [&](std::uint32_t i) { return i < vertex_count; });
        // A hull uses only the vertices, so a moving body may leave out the indices or give a
        // count that is not a multiple of three; indices that are present must still be in range.
        // A rejected mesh adds no child, and the other colliders are still built.
        if (vertex_count < 3 || (!moving && (desc.indices.size() < 3 || desc.indices.size() % 3)) ||
            !indices_ok) {
            log_warning("physics: mesh collider with " + std::to_string(vertex_count) +
                        " vertices and " + std::to_string(desc.indices.size()) +
                        " indices is not a triangle list, skipped");
            return;
        }
        std::vector<btVector3> vertices;
        vertices.reserve(vertex_count);
        for (const glm::vec3& v : desc.vertices) {
            // The collider's placement is applied before the body's scale, so an uneven scale
            // stretches a rotated mesh correctly along the body's axes.
            vertices.push_back(to_bt(scale * (desc.center + desc.rotation * v)));
        }
        if (moving) {
            add_hull(vertices);
        } else {
            add_triangles(std::move(vertices), desc.indices);
        }
    }

    void add_hull(const std::vector<btVector3>& vertices) {
        // The hull copies the points, so the caller's vector may go away afterwards. The stride
        // skips the fourth float that btVector3 carries.
        auto hull = std::make_unique<btConvexHullShape>(vertices[0].m_floats, int(vertices.size()),
                                                        int(sizeof(btVector3)));
        btVector3 lo, hi;
        hull->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // A hull grows outward by its margin, unlike a box, so it gets half the usual amount: a
        // half extent of 0.1 gives 0.01.
        hull->setMargin(margin_for(0.5f * size[size.minAxis()]) * 0.5f);
        add_child(own(std::move(hull)), btTransform::getIdentity(), true);
    }

    void add_triangles(std::vector<btVector3> vertices, const std::vector<std::uint32_t>& idx) {
        // The mesh interface keeps raw pointers into these two buffers, so they are stored in the
        // result. Moving the inner vectors later leaves their heap storage, and thus the pointers,
        // in place.
        std::vector<int>& indices = out.mesh_indices.emplace_back(idx.begin(), idx.end());
        std::vector<btVector3>& stored = out.mesh_vertices.emplace_back(std::move(vertices));
        auto mesh = std::make_unique<btTriangleIndexVertexArray>(
            int(indices.size() / 3), indices.data(), int(3 * sizeof(int)), int(stored.size()),
            stored[0].m_floats, int(sizeof(btVector3)));
        // The constructor builds the bounding volume tree from the vertices, so they must be final
        // by now. The shape only points to the mesh interface, which is why that is kept too.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        out.meshes.push_back(std::move(mesh));
        add_child(own(std::move(shape)), btTransform::getIdentity(), false);
    }

    BuiltShape& out;
    glm::vec3 scale;
    bool moving;
    std::vector<Child> children;
};

}  // namespace

BuiltShape build_shape(const std::vector<ShapeDesc>& shapes, glm::vec3 scale, bool moving) {
    BuiltShape out;
    Builder builder(out, scale, moving);
    for (const ShapeDesc& desc : shapes) builder.add(desc);
    builder.finish();
    // The builder refers to this object, so finish() has to complete before it is returned.
    return out;
}

}  // namespace zd::phys
