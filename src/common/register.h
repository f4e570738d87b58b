#pragma once

namespace zd {
// Adds the component types of the shared game code to the type registry.
void register_common_types();
}
