/*
 * Reads the saved progress; 73 unlocked levels show as 73 in mission 0.
 */
#include "menus/open_levels.h"

#include "common/prefs.h"

namespace zd::menus {

int levels_unlocked() {
    return prefs::get_int("levels_unlocked");
}
int open_levels_shown() {
    return open_levels(levels_unlocked(), 0);
}

}  // namespace zd::menus
