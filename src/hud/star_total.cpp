/*
 * Adds up the saved star digits afresh on each call.
 */
#include "hud/star_total.h"

#include <string>

#include "common/prefs.h"

namespace zd {

int star_total(const Engine& engine) {
    constexpr std::size_t kLevelsPerString = 30;
    int total = 0;
    for (const char* key : saved::star_strings) {
        const std::string stars = prefs::get_string(engine, key);
        // "0312" adds 3 + 1 + 2 = 6; a string shorter than 31 characters just ends the count
        // sooner.
        for (std::size_t i = 1; i <= kLevelsPerString && i < stars.size(); ++i)
            if (stars[i] >= '0' && stars[i] <= '9') total += stars[i] - '0';
    }
    return total;
}

}  // namespace zd
