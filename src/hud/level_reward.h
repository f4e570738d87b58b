#pragma once
// What a race pays, in coins.

#include "platform/core/random.h"

namespace zd::reward {

inline constexpr int kReplayCoins = 25;  // a level completed before
inline constexpr int kReviveCost = 500;  // continuing from the last checkpoint
inline constexpr int kShareCoins = 100;  // sharing the game from the success panel

// The first completion of a level: trunc(level / 1.5) × 150, or 450 to 499 at random up to
// level 9.
int newest_level_coins(int level, Random& random);

}  // namespace zd::reward
