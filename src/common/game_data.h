#pragma once
// The run-wide accessor of the selected car and its upgrade levels.

#include <string_view>

#include "common/singleton.h"

namespace zd {

// The saved upgrade level of one stat of any car; a stat never bought counts as level 1.
int upgrade_level(const Engine& engine, int car, std::string_view stat);

class game_data : public Singleton<game_data> {
    ZD_COMPONENT(game_data, Behaviour)
public:
    static void describe(Describe<game_data>& d);

    int get_ist_weapon_no();
    void set_ist_weapon_no(int n);
    int get_ist_clipsize();
    int get_ist_damage();
    int get_ist_Nos();

private:
    int upgrade_level(const char* stat);
};

}  // namespace zd
