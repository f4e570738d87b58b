#pragma once
// Best times and medals per level, kept in the saved state:
//   "best_time_" + L   float  the fastest won race on level L, in seconds (absent: never won)
//   "best_medal_" + L  int    the best medal won on level L: 0 none, 1 bronze, 2 silver, 3 gold
// A level's medal times come with the level (its descriptor); a run at or under a time wins
// that medal.

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace zd {
class Engine;
}

namespace zd::replay {

enum class Medal { none = 0, bronze = 1, silver = 2, gold = 3 };

struct MedalTimes {
    float gold = 0, silver = 0, bronze = 0;  // seconds; 0 when the level has none
    bool known() const { return gold > 0 && silver > 0 && bronze > 0; }
};

Medal medal_for(double seconds, const MedalTimes& times);

std::optional<double> best_time(const Engine& engine, int level);
Medal best_medal(const Engine& engine, int level);
// How many levels from 1 to `levels` hold `medal` as their best.
int medal_count(const Engine& engine, Medal medal, int levels);

struct FinishRecord {
    double seconds = 0;     // this run
    double best = 0;        // the best after this run
    bool new_best = false;  // this run is the best (the first win counts)
    Medal medal = Medal::none;  // won by this run
};

// Keeps a won run's time and medal when they beat the saved ones. The caller puts this in the
// same saved-state transaction as the race's result.
FinishRecord record_finish(const Engine& engine, int level, double seconds,
                           const MedalTimes& times);

// "1:05.42": minutes, then seconds with two leading digits and hundredths.
std::string time_text(double seconds);
// The translation key of a medal's name ("GOLD", "SILVER", "BRONZE"; "" for none).
const char* medal_name_key(Medal medal);
Color medal_color(Medal medal);

}  // namespace zd::replay
