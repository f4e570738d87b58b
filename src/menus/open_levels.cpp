/*
 * Reads the saved unlock count and turns it into the open levels of mission 0.
 */
#include "menus/open_levels.h"

#include "common/prefs.h"

namespace zd::menus {

int levels_unlocked(const Engine& engine) {
    return prefs::get_int(engine, saved::levels_unlocked);
}
int open_levels_shown(const Engine& engine) {
    return open_levels(levels_unlocked(engine), 0);
}

}  // namespace zd::menus
