#include "platform/physics/sweep.h"

#include <algorithm>
#include <limits>

#include "platform/physics/convert.h"
#include "platform/physics/filter.h"
#include "platform/physics/swept_box.h"

namespace zd::phys {

namespace {

// A body that moves more than this part of its smallest half size in one step is swept.
constexpr float kFastFraction = 0.5f;
constexpr float kNotReported = std::numeric_limits<float>::infinity();

// Collects every volume a convex part crosses on its way. The broadphase offers whatever lies
// near the path; what the discrete pass already settled, and what a box test shows is never
// met, costs no time-of-impact query.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const Body& self, const LayerTable& layers, const ContactTracker& contacts,
                  std::vector<Sweeper::Hit>& hits)
        : self(self), layers(layers), contacts(contacts), hits(hits),
          solids(stops_at_solids(self)) {}

    // The part swept next, from `from` to `to`.
    void aim(const ConvexPart& part, const btTransform& from, const btTransform& to) {
        moving = OrientedBox::around(*part.shape, from);
        motion = to.getOrigin() - from.getOrigin();
        // Turning moves no point of the box further from the straight path than this.
        const btScalar reach = (moving.center - from.getOrigin()).length() + moving.half.length();
        slack = from.getRotation().angleShortestPath(to.getRotation()) * reach + kQueryTolerance;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body* other = body_of(object);
        if (!other || !may_touch(self, *other, layers)) return false;
        // Triggers only matter to those who hear them; solids only to a body they stop.
        if (self.trigger || other->trigger) {
            if (!heard(self, *other)) return false;
        } else if (!solids) {
            return false;
        }
        return !settled(*other) && may_meet(moving, motion, slack, *object);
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
    // Bullet's cast reports a hit within a millimetre; the box test allows ten.
    static constexpr btScalar kQueryTolerance = 0.01f;

    // A trigger pair the discrete pass found overlapping keeps that deeper report whatever the
    // sweep finds; a solid already touched does not stop the body.
    bool settled(const Body& other) const {
        const float separation = contacts.discrete_separation(self, other);
        return self.trigger || other.trigger ? separation <= 0 : separation != kNotReported;
    }

    const Body& self;
    const LayerTable& layers;
    const ContactTracker& contacts;
    std::vector<Sweeper::Hit>& hits;
    bool solids;
    OrientedBox moving{};
    btVector3 motion{0, 0, 0};
    btScalar slack = 0;
};

}  // namespace

void Sweeper::run(btCollisionWorld& world, const std::vector<Body*>& movers,
                  const LayerTable& layers, ContactTracker& contacts) {
    for (Body* body : movers) {
        const btTransform& now = body->rigid->getWorldTransform();
        const float travelled = (now.getOrigin() - body->last_transform.getOrigin()).length();
        const bool fast = travelled > kFastFraction * body->shape.min_half_extent;
        if (travelled > 0 && (body->continuous || fast)) {
            sweep(world, *body, layers, contacts);
            report_triggers(*body, contacts);
            if (stops_at_solids(*body)) stop_at_solids(world, *body, contacts);
        }
        body->last_transform = body->rigid->getWorldTransform();
    }
}

void Sweeper::sweep(btCollisionWorld& world, Body& body, const LayerTable& layers,
                    const ContactTracker& contacts) {
    hits.clear();
    SweepCallback callback(body, layers, contacts, hits);
    const btTransform& now = body.rigid->getWorldTransform();
    for (const ConvexPart& part : body.shape.convex_parts) {
        const btTransform from = body.last_transform * part.local, to = now * part.local;
        callback.aim(part, from, to);
        world.convexSweepTest(part.shape, from, to, callback);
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
        if (hit.other->trigger) continue;
        if (contacts.discrete_separation(body, *hit.other) != kNotReported) continue;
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
