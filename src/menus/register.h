#pragma once

namespace zd {
// Adds the component types of the menus to the type registry.
void register_menus_types();
}  // namespace zd
