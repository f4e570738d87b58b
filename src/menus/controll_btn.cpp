/*
 * Keeps one index, count, in step with the pictures, the saved control type and the on-screen
 * controls. The two step methods move the index past unusable modes and finish in set, which
 * shows, saves and hands it on. show_stored_mode runs the other way, from the saved value to the
 * pictures, and writes nothing back.
 */
#include "menus/controll_btn.h"

#include <algorithm>

#include "common/control_types.h"
#include "race/drivekit.h"
#include "common/prefs.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"

namespace zd {

void ControllBtn::describe(Describe<ControllBtn>& d) {
    d.ZD_FIELD(count)
        .ZD_FIELD(btns)
        .ZD_OP(next)
        .ZD_OP(Pre)
        .ZD_OP(set)
        .ZD_OP(show_stored_mode);
}

void ControllBtn::on_enable() {
    show_stored_mode();
}

void ControllBtn::show_stored_mode() {
    count = controls::usable(engine(), prefs::get_int(engine(), saved::control_type));
    menus::show_only(btns, count);
}

// Steps over tilt where the device cannot sense it.
void ControllBtn::next() {
    const int n = static_cast<int>(btns.size());
    // A mode is accepted when usable returns it unchanged. With three pictures, count 2 steps to
    // (2 + 1) % 3 = 0.
    do count = n > 0 ? (count + 1) % n : 0;
    while (n > 1 && controls::usable(engine(), count) != count);
    set();
}

void ControllBtn::Pre() {
    const int n = static_cast<int>(btns.size());
    do {
        count -= 1;
        // An empty list gives 0 here, not -1.
        if (count < 0) count = std::max(0, n - 1);
    } while (n > 1 && controls::usable(engine(), count) != count);
    set();
}

void ControllBtn::set() {
    menus::show_only(btns, count);
    prefs::set_int(engine(), saved::control_type, count);
    if (main_menu_1* menu = engine().run_wide<main_menu_1>().instance.get())
        menu->show_control_tick();
    if (Object* controls = engine().find_with_tag("Drivekit_Canvas"))
        if (auto* kit = controls->get_component<Drivekit>()) kit->set_control_type(count);
}

}  // namespace zd
