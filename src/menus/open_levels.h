#pragma once
// Which levels of a mission are open: levels come in missions of 50, and "levels_unlocked"
// is the highest level the player may start.

namespace zd {
class Engine;
}

namespace zd::menus {

inline constexpr int kLevelsInMission = 50;

// The open levels of mission m for u unlocked levels: u mod 50 in the mission being played
// through, none in later missions, u (all of them) in earlier ones.
inline int open_levels(int u, int mission) {
    const int b = u / kLevelsInMission;
    if (mission == b) return u % kLevelsInMission;
    return b < mission ? 0 : u;
}

// The open levels of the mission the menus show (mission 0), for the saved progress.
int open_levels_shown(const Engine& engine);
int levels_unlocked(const Engine& engine);

}  // namespace zd::menus
