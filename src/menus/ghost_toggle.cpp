/*
 * Flips the saved flag, then sets both marks from a fresh ghosts_enabled reading.
 */
#include "menus/ghost_toggle.h"

#include "common/prefs.h"
#include "menus/menu_calls.h"
#include "replay/ghost_store.h"

namespace zd {

void GhostToggle::describe(Describe<GhostToggle>& d) {
    d.ZD_FIELD(on_mark)
        .ZD_FIELD(off_mark)
        .ZD_OP(toggle);
}

void GhostToggle::toggle() {
    // The flag is inverted: ghosts being on now stores 1, which turns them off.
    prefs::set_int(engine(), saved::ghost_off, replay::ghosts_enabled(engine()) ? 1 : 0);
    show();
    menus::click(engine());
}

void GhostToggle::show() {
    const bool on = replay::ghosts_enabled(engine());
    if (Object* o = on_mark.get()) o->set_active(on);
    if (Object* o = off_mark.get()) o->set_active(!on);
}

}  // namespace zd
