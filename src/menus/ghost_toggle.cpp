#include "menus/ghost_toggle.h"

#include "common/prefs.h"
#include "menus/menu_calls.h"
#include "replay/ghost_store.h"

namespace zd {

void GhostToggle::describe(Describe<GhostToggle>& d) {
    d.field("on_mark", &GhostToggle::on_mark)
        .field("off_mark", &GhostToggle::off_mark)
        .op("toggle", &GhostToggle::toggle);
}

void GhostToggle::toggle() {
    prefs::set_int("ghost_off", replay::ghosts_enabled() ? 1 : 0);
    show();
    menus::click(engine());
}

void GhostToggle::show() {
    const bool on = replay::ghosts_enabled();
    if (Object* o = on_mark.get()) o->set_active(on);
    if (Object* o = off_mark.get()) o->set_active(!on);
}

}  // namespace zd
