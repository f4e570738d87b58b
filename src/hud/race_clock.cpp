#include "hud/race_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zd {

// Whole seconds, rounded half away from zero, then carried into minutes: 59.5 s reads "1:00".
std::string race_clock_text(double elapsed_seconds) {
    const long long total = std::llround(std::max(0.0, elapsed_seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

}  // namespace zd
