#pragma once
// Bullet's narrowphase with two short cuts for trigger pairs, for which no solver needs a
// manifold: a pair nobody hears is not tested at all, and two bodies made of boxes that are
// clearly apart or clearly overlapping are settled by a separating-axis test whose deepest
// overlap goes straight to the contact tracker. Every other pair takes Bullet's own way.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/body.h"
#include "platform/physics/contacts.h"
#include "platform/physics/layers.h"

namespace zd::phys {

class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const LayerTable& layers,
               ContactTracker& contacts);

private:
    static void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info);
    // True when the pair needs nothing from Bullet this step.
    bool settle_trigger_pair(btBroadphasePair& pair, const Body& a, const Body& b);
    bool settle_boxes(const Body& a, const Body& b);
    // Drops the pair's collision algorithm, and with it any manifold it kept: a manifold
    // left behind would go on being reported.
    void forget(btBroadphasePair& pair);

    const LayerTable& layers_;
    ContactTracker& contacts_;
};

}  // namespace zd::phys
