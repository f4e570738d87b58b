#pragma once

namespace zd {
// Adds the vehicle component types (controller, AI driver, player input) to the type registry.
void register_vehicle_types();
}
