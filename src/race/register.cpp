#include "race/register.h"

#include "race/game_manager.h"

namespace zd {

void register_race_types() {
    auto& r = TypeRegistry::instance();
    r.add<GameManager>();
    r.add<GameManager1>();
    r.add<level_complete_check>();
}

}  // namespace zd
