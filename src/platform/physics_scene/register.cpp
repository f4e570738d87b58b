/*
 * Registers the Rigidbody and collider types one by one with the shared TypeRegistry, listing
 * Collider before the shapes derived from it.
 */
#include "platform/physics_scene/register.h"

#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"

namespace zd {

void register_physics_types() {
    auto& r = TypeRegistry::instance();
    r.add<Rigidbody>();
    r.add<Collider>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
}

}  // namespace zd
