#include "hud/race_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zd {

std::string race_clock_text(double elapsed_seconds) {
    // Rounded once, so that 59.6 s carries into the minutes instead of reading "0:60".
    const long long total = std::max(0LL, std::llround(elapsed_seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", total / 60, total % 60);
    return buf;
}

}  // namespace zd
