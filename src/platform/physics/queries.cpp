// Ray casts and overlap queries.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/convert.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/world_impl.h"

namespace zd::phys {

namespace {

// An "endless" ray still needs an end point; no level is anywhere near this long.
constexpr float kMaxRayLength = 100000.f;

// The direction has unit length when built by make_ray(), so a hit fraction times the length is a
// true distance.
struct Ray {
    glm::vec3 origin, dir;
    float length;
    btVector3 from() const { return to_bt(origin); }
    btVector3 to() const { return to_bt(origin + dir * length); }
};

// The negated comparisons also turn away NaN, which fails every ordinary one. A direction of (0,
// 0, 2) becomes (0, 0, 1), and an infinite distance is cut to kMaxRayLength.
std::optional<Ray> make_ray(glm::vec3 origin, glm::vec3 dir, float max_distance) {
    const float norm = glm::length(dir);
    if (!(norm > 1e-9f) || !(max_distance > 0)) return std::nullopt;
    return Ray{origin, dir / norm, std::min(max_distance, kMaxRayLength)};
}

// Keeps the nearest hit of each body; with `nearest_only`, the nearest hit of all (without
// touching the heap: wheel rays come here every step), letting Bullet shorten the ray.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const QueryFilter& filter, bool nearest_only)
        : filter(filter), nearest_only(nearest_only) {
        // More precise than Bullet's default for the convex shapes left to it.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }

    // The returned fraction is how far along the ray Bullet still needs to look.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world) override {
        const btCollisionObject* object = result.m_collisionObject;
        const btVector3 normal = world_normal(object, result.m_hitNormalLocal, normal_in_world);
        const Hit hit{body_of(object), result.m_hitFraction, normal};
        if (nearest_only) {
            // Until the first hit is stored, `nearest` has a null body that nearer() could not
            // read, so hasHit() is asked first. It looks at m_collisionObject, which is why that
            // is set along with `nearest`.
            if (!hasHit() || nearer(hit, nearest)) {
                nearest = hit;
                m_collisionObject = object;
            }
            // Equally near hits still come in: a tie goes to the lower id, whatever order the
            // broadphase tree visits the bodies in.
            m_closestHitFraction = std::nextafter(nearest.fraction, 2.f);
            return m_closestHitFraction;
        }
        m_collisionObject = object;
        // One body can report several hits, for instance from different parts of its shape, and
        // only its nearest stays. The closest fraction is left alone in this mode, so bodies
        // farther along the ray are still found.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const Hit& h) { return h.body == hit.body; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.fraction < same->fraction) {
            *same = hit;
        }
        return m_closestHitFraction;
    }

    // Only for a collector made with `nearest_only`: the other mode also makes hasHit() true but
    // never fills `nearest`.
    std::optional<RayHit> nearest_hit(const Ray& ray) const {
        if (!hasHit()) return std::nullopt;
        return to_ray_hit(nearest, ray);
    }

    // Nearest first, with ties in id order, so the result does not depend on the order in which
    // hits came in. Only the mode that gathers all hits fills this list.
    std::vector<RayHit> all_hits(const Ray& ray) {
        std::sort(hits.begin(), hits.end(), nearer);
        std::vector<RayHit> out;
        out.reserve(hits.size());
        for (const Hit& hit : hits) out.push_back(to_ray_hit(hit, ray));
        return out;
    }

private:
    struct Hit {
        const Body* body;
        float fraction;
        btVector3 normal;
    };

    static bool nearer(const Hit& a, const Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.body->id < b.body->id;
    }

    // A fraction of 0.25 on a ray of length 40 gives a distance of 10 and a point 10 units from
    // the origin along the ray.
    static RayHit to_ray_hit(const Hit& hit, const Ray& ray) {
        const float distance = hit.fraction * ray.length;
        return {hit.body->id, hit.body->user, ray.origin + ray.dir * distance,
                to_glm(hit.normal.normalized()), distance};
    }

    // A copy, because the queries below pass a temporary that is gone once the constructor
    // returns.
    QueryFilter filter;
    bool nearest_only;
    Hit nearest{};
    std::vector<Hit> hits;
};

// Notes the id of the body behind each contact point that touches or overlaps the probe. A body
// with several points is noted several times, and overlap_sphere() removes the repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe)
        : filter(filter), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the surfaces; exactly zero counts as touching.
        if (point.getDistance() > 0) return 0;
        // The probe can be on either side of the contact, so it is told apart by address.
        const btCollisionObject* other = w0->getCollisionObject() == &probe
                                             ? w1->getCollisionObject()
                                             : w0->getCollisionObject();
        if (const Body* body = body_of(other)) ids.push_back(body->id);
        return 0;
    }

    std::vector<BodyId> ids;

private:
    QueryFilter filter;
    const btCollisionObject& probe;
};

}  // namespace

// An unusable ray, with a direction of nearly zero length or a distance that is not positive,
// gives the same empty result as a miss.
std::optional<RayHit> World::raycast(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                     std::uint32_t layer_mask, bool hit_triggers,
                                     BodyId ignore) const {
    const std::optional<Ray> ray = make_ray(origin, dir, max_distance);
    if (!ray) return std::nullopt;
    impl->update_moved_bounds();
    RayCollector collector({layer_mask, hit_triggers, ignore}, true);
    exact_ray_test(impl->dynamics, ray->from(), ray->to(), collector);
    return collector.nearest_hit(*ray);
}

// Gives at most one hit for each body, the nearest on it, sorted by distance.
std::vector<RayHit> World::raycast_all(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                       std::uint32_t layer_mask, bool hit_triggers,
                                       BodyId ignore) const {
    const std::optional<Ray> ray = make_ray(origin, dir, max_distance);
    if (!ray) return {};
    impl->update_moved_bounds();
    RayCollector collector({layer_mask, hit_triggers, ignore}, false);
    exact_ray_test(impl->dynamics, ray->from(), ray->to(), collector);
    return collector.all_hits(*ray);
}

std::vector<BodyId> World::overlap_sphere(glm::vec3 center, float radius,
                                          std::uint32_t layer_mask) const {
    impl->update_moved_bounds();
    // A zero or negative radius becomes a tiny sphere, so the query then works as a point test.
    // The shape and probe live on the stack, which is enough because they are used only during
    // this call.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    // Triggers are included here, unlike in the ray casts, where the caller chooses.
    OverlapCollector collector({layer_mask, true, 0}, probe);
    impl->dynamics.contactTest(&probe, collector);
    // Sorting brings repeated ids together, as std::unique needs, and returns the ids in ascending
    // order whatever order the contacts came in.
    std::sort(collector.ids.begin(), collector.ids.end());
    collector.ids.erase(std::unique(collector.ids.begin(), collector.ids.end()),
                        collector.ids.end());
    return collector.ids;
}

}  // namespace zd::phys
