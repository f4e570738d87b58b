/*
 * Deactivates its own object on enable or start unless a flag or the open gate exempts it.
 */
#include "ads/can_enable.h"

#include "ads/release_gate.h"

namespace zd {

void can_enable::hide_while_gated() {
    if (!can_show_without_date && !engine().run_wide<read_date>().dev_release &&
        !is_language_changer_button)
        object().set_active(false);
}

}  // namespace zd
