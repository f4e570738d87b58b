/*
 * Registers the five HUD component types with the shared TypeRegistry; another HUD component needs
 * its own line in register_hud_types.
 */
#include "hud/register.h"

#include "hud/coins_notice.h"
#include "hud/in_game_gui.h"
#include "hud/race_gauges.h"
#include "hud/race_intro_times.h"
#include "hud/result_times.h"

namespace zd {

void register_hud_types() {
    auto& r = TypeRegistry::instance();
    r.add<InGameGUI>();
    r.add<CoinsNotice>();
    r.add<ResultTimes>();
    r.add<RaceIntroTimes>();
    r.add<RaceGauges>();
}

}  // namespace zd
