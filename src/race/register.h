#pragma once

namespace zd {
// Adds the race's component types to the type registry.
void register_race_types();
}
