#pragma once

namespace zd {
// Adds the physics component types (Rigidbody and the colliders) to the type registry.
void register_physics_types();
}
