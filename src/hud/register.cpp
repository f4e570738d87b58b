/*
 * Puts two component types, InGameGUI and CoinsNotice, into the shared TypeRegistry instance.
 */
#include "hud/register.h"

#include "hud/coins_notice.h"
#include "hud/in_game_gui.h"

namespace zd {

void register_hud_types() {
    auto& r = TypeRegistry::instance();
    r.add<InGameGUI>();
    r.add<CoinsNotice>();
}

}  // namespace zd
