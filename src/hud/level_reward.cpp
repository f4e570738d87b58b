/*
 * Computes the coins for first completing a level; for level 10, 10 / 1.5 is cut to 6, which pays
 * 900.
 */
#include "hud/level_reward.h"

#include <cmath>

namespace zd::reward {

int newest_level_coins(int level, Random& random) {
    if (level <= 9) return random.int_inclusive(450, 499);
    return static_cast<int>(std::trunc(level / 1.5)) * 150;
}

}  // namespace zd::reward
