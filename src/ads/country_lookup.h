#pragma once
// The player's country, asked of the public geo-IP service and kept in "which_country" for the
// release gate. When the service cannot be reached the excluded country is stored, so the gate
// stays closed until a later lookup succeeds.

#include "platform/core/engine.h"

namespace zd::ads {

// The country the release gate excludes, also stored when the lookup fails.
inline constexpr const char* kExcludedCountry = "Pakistan";

Sequence look_up_country(const Engine& engine);

}  // namespace zd::ads
