#pragma once

namespace zd {
// Adds the combat items' and race effects' component types to the type registry.
void register_combat_types();
}  // namespace zd
