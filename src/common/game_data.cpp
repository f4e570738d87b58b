/*
 * Reads and saves the selected car's number, and uses it to look up that car's upgrade levels.
 */
#include "common/game_data.h"

#include <string>

#include "common/prefs.h"

namespace zd {

void game_data::describe(Describe<game_data>& d) {
    d.ZD_OP(get_ist_weapon_no)
        .ZD_OP(set_ist_weapon_no)
        .ZD_OP(get_ist_clipsize)
        .ZD_OP(get_ist_damage)
        .ZD_OP(get_ist_Nos);
}

int game_data::get_ist_weapon_no() {
    // Reading has a side effect: on a first run it saves car 1 as the selection.
    prefs::set_int_if_absent(engine(), saved::weapon_sel_1, 1);
    return prefs::get_int(engine(), saved::weapon_sel_1);
}

void game_data::set_ist_weapon_no(int n) {
    prefs::set_int(engine(), saved::weapon_sel_1, n);
}

int upgrade_level(const Engine& engine, int car, std::string_view stat) {
    // Car 2 with "damage" reads "weapon_2_damage"; when that key is absent the result is 1 and
    // nothing is written.
    const std::string key = saved::car_upgrade(car, stat);
    return prefs::has_key(engine, key) ? prefs::get_int(engine, key) : 1;
}

int game_data::upgrade_level(const char* stat) {
    return zd::upgrade_level(engine(), get_ist_weapon_no(), stat);
}

int game_data::get_ist_clipsize() { return upgrade_level("clipsize"); }
int game_data::get_ist_damage() { return upgrade_level("damage"); }
int game_data::get_ist_Nos() { return upgrade_level("nos"); }

}  // namespace zd
