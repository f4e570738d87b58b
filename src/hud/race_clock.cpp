#include "hud/race_clock.h"

#include <cmath>

namespace zd {

std::string race_clock_text(double elapsed_seconds) {
    const long long minutes = static_cast<long long>(std::trunc(elapsed_seconds)) / 60;
    // std::round keeps halves away from zero; the minutes are not carried.
    const long long seconds = std::llround(std::fmod(elapsed_seconds, 60.0));
    return std::to_string(minutes) + ":" + std::to_string(seconds);
}

}  // namespace zd
