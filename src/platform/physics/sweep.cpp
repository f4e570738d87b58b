#include "platform/physics/sweep.h"

#include <algorithm>

#include "platform/physics/convert.h"
#include "platform/physics/filter.h"

namespace zd::phys {

namespace {

// A body that moves more than this part of its smallest half size in one step is swept.
constexpr float kFastFraction = 0.5f;

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const Body& self, const LayerTable& layers, std::vector<Sweeper::Hit>& hits)
        : self(self), layers(layers), hits(hits), solids(stops_at_solids(self)) {}

    static bool stops_at_solids(const Body& body) {
        return body.continuous && body.dynamic() && !body.trigger;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* other = body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return other && (self.trigger || other->trigger || solids) &&
               may_touch(self, *other, layers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normal_in_world) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const btVector3 normal = world_normal(object, result.m_hitNormalLocal, normal_in_world);
        hits.push_back(
            {body_of(object), result.m_hitFraction, part, result.m_hitPointLocal, normal});
        return m_closestHitFraction;  // never shortens the sweep: every volume crossed counts
    }

    int part = 0;

private:
    const Body& self;
    const LayerTable& layers;
    std::vector<Sweeper::Hit>& hits;
    bool solids;
};

}  // namespace

void Sweeper::run(btCollisionWorld& world, const std::vector<Body*>& movers,
                  const LayerTable& layers, ContactTracker& contacts) {
    for (Body* body : movers) {
        const btTransform& now = body->rigid->getWorldTransform();
        const float travelled = (now.getOrigin() - body->last_transform.getOrigin()).length();
        const bool fast = travelled > kFastFraction * body->shape.min_half_extent;
        if (travelled > 0 && (body->continuous || fast)) {
            sweep(world, *body, layers);
            report_triggers(*body, contacts);
            if (SweepCallback::stops_at_solids(*body)) stop_at_solids(world, *body, contacts);
        }
        body->last_transform = body->rigid->getWorldTransform();
    }
}

void Sweeper::sweep(btCollisionWorld& world, Body& body, const LayerTable& layers) {
    hits.clear();
    SweepCallback callback(body, layers, hits);
    const btTransform& now = body.rigid->getWorldTransform();
    for (const ConvexPart& part : body.shape.convex_parts) {
        world.convexSweepTest(part.shape, body.last_transform * part.local, now * part.local,
                              callback);
        ++callback.part;
    }
    // The broadphase tree finds them in an order of its own: what is reported, and which solid
    // stops the body on a tie, must not depend on it.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.other->id != b.other->id) return a.other->id < b.other->id;
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.part < b.part;
    });
}

void Sweeper::report_triggers(const Body& body, ContactTracker& contacts) const {
    for (const Hit& hit : hits) {
        if (!body.trigger && !hit.other->trigger) continue;
        const btVector3 velocity =
            body.point_velocity_before(hit.point) - hit.other->point_velocity_before(hit.point);
        contacts.touch(body, *hit.other, to_glm(hit.point), to_glm(hit.normal), to_glm(velocity),
                       0.f);
    }
}

// Takes back the part of the motion that went into the first solid met, so the next step
// starts in contact with it and the solver stops the body there.
void Sweeper::stop_at_solids(btCollisionWorld& world, Body& body,
                             const ContactTracker& contacts) const {
    btTransform end = body.rigid->getWorldTransform();
    const btVector3 motion = end.getOrigin() - body.last_transform.getOrigin();
    const Hit* first = nullptr;
    for (const Hit& hit : hits) {
        if (hit.other->trigger || contacts.touching(body, *hit.other)) continue;
        if (motion.dot(hit.normal) >= 0) continue;  // moving away or along
        if (!first || hit.fraction < first->fraction) first = &hit;
    }
    if (!first) return;
    const btScalar into = motion.dot(first->normal);
    end.setOrigin(end.getOrigin() - first->normal * (into * (1 - first->fraction)));
    body.rigid->setWorldTransform(end);
    body.rigid->setInterpolationWorldTransform(end);
    world.updateSingleAabb(body.rigid.get());
}

}  // namespace zd::phys
