#pragma once
// Who may touch whom: the layer matrix plus the rule that bodies which cannot move meet only
// through a trigger. Used by the broadphase, the sweeps and every query.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>

#include "platform/physics/body.h"
#include "platform/physics/layers.h"

namespace zd::phys {

bool may_touch(const Body& a, const Body& b, const LayerTable& layers);

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerTable& layers) : layers(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    const LayerTable& layers;
};

// What a ray or overlap query accepts.
struct QueryFilter {
    std::uint32_t layer_mask = kAllLayers;
    bool hit_triggers = false;
    BodyId ignore = 0;

    bool accepts(const btBroadphaseProxy* proxy) const;
};

}  // namespace zd::phys
