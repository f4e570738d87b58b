/*
 * Registers game_data, the one component type added here, with the type registry.
 */
#include "common/register.h"

#include "common/game_data.h"

namespace zd {

void register_common_types() { TypeRegistry::instance().add<game_data>(); }

}  // namespace zd
