/*
 * Tests a world point against a graphic's rectangle in its own space.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/core/object.h"

namespace zd {

bool Graphic::contains(Vec2 world) {
    RectTransform& rt = rect_transform();
    const Vec3 scale = object().lossy_scale();
    // A near-zero scale has no usable inverse.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;  // collapsed
    return rt.rect().contains(rt.world_to_local(world));
}

}  // namespace zd
