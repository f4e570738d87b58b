#pragma once
// Continuous detection after each step: fast bodies are swept from where they were to where
// they are. Bullet's own continuous collision ignores triggers, so a fast body could cross a
// thin one unseen; and it sweeps only a sphere at the centre of mass, so the nose of a long
// body (a car) could pass a thin wall before that sphere reaches it.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/contacts.h"
#include "platform/physics/layers.h"

namespace zd::phys {

class Sweeper {
public:
    // Reports the trigger pairs met on the way by each moving body that is marked continuous
    // or travelled far for its size; a continuous dynamic body that ran into a solid it was
    // not touching is put back where it met it. Then records where every body ended.
    void run(btCollisionWorld& world, const std::vector<Body*>& movers, const LayerTable& layers,
             ContactTracker& contacts);

    struct Hit {
        Body* other;
        float fraction;           // of the step's motion
        int part;                 // the swept body's convex part that met it
        btVector3 point, normal;  // normal: from the other body toward the swept one
    };

private:
    void sweep(btCollisionWorld& world, Body& body, const LayerTable& layers,
               const ContactTracker& contacts);
    void report_triggers(const Body& body, ContactTracker& contacts) const;
    void stop_at_solids(btCollisionWorld& world, Body& body, const ContactTracker& contacts) const;

    std::vector<Hit> hits;  // reused every step
};

}  // namespace zd::phys
