/*
 * Adds up the star digits of three saved strings; "0305" gives 3 + 0 + 5 = 8, since its first
 * character is skipped. A short or empty string simply ends its loop early.
 */
#include "hud/star_total.h"

#include <string>

#include "common/prefs.h"

namespace zd {

int star_total() {
    constexpr std::size_t kLevelsPerString = 30;
    int total = 0;
    for (const char* key : {"stars_value1", "stars_value2", "stars_value3"}) {
        const std::string stars = prefs::get_string(key);
        for (std::size_t i = 1; i <= kLevelsPerString && i < stars.size(); ++i)
            if (stars[i] >= '0' && stars[i] <= '9') total += stars[i] - '0';
    }
    return total;
}

}  // namespace zd
