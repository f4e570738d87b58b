/*
 * Rates a finished race and keeps the level's best time and best medal in the saved preferences.
 * record_finish ties it together: it rates the run, reads the old best and writes only what
 * improved. Time and medal are judged separately.
 */
#include "replay/best_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/prefs.h"

namespace zd::replay {
namespace {

// Times compare in hundredths, the precision they are shown in, so float noise never counts.
long long hundredths(double seconds) { return std::llround(seconds * 100); }

}  // namespace

Medal medal_for(double seconds, const MedalTimes& times) {
    if (!times.known()) return Medal::none;
    // A run of 65.424 s becomes 6542 and still meets a gold time of 65.42 s.
    const long long t = hundredths(seconds);
    if (t <= hundredths(times.gold)) return Medal::gold;
    if (t <= hundredths(times.silver)) return Medal::silver;
    if (t <= hundredths(times.bronze)) return Medal::bronze;
    return Medal::none;
}

std::optional<double> best_time(const Engine& engine, int level) {
    const std::string key = saved::best_time(level);
    if (!prefs::has_key(engine, key)) return std::nullopt;
    const double t = prefs::get_float(engine, key);
    // Written as a negation so that NaN is rejected too.
    if (!(t > 0)) return std::nullopt;  // a stored value of another type, or nonsense
    return t;
}

Medal best_medal(const Engine& engine, int level) {
    // The clamp keeps a stray saved number within the four enum values before the cast.
    return static_cast<Medal>(std::clamp(prefs::get_int(engine, saved::best_medal(level)), 0, 3));
}

int medal_count(const Engine& engine, Medal medal, int levels) {
    int n = 0;
    for (int level = 1; level <= levels; ++level) n += best_medal(engine, level) == medal ? 1 : 0;
    return n;
}

FinishRecord record_finish(const Engine& engine, int level, double seconds,
                           const MedalTimes& times) {
    FinishRecord r;
    r.seconds = seconds;
    r.medal = medal_for(seconds, times);
    const auto best = best_time(engine, level);
    // Against a best of 65.42 s, a run of 65.418 s also rounds to 6542, so it is a tie and the old
    // best stays.
    r.new_best = !best || hundredths(seconds) < hundredths(*best);
    r.best = r.new_best ? seconds : *best;
    if (r.new_best) prefs::set_float(engine, saved::best_time(level), static_cast<float>(seconds));
    // Relies on the enum rising from none to gold; a lesser medal never replaces a better one.
    if (r.medal > best_medal(engine, level))
        prefs::set_int(engine, saved::best_medal(level), static_cast<int>(r.medal));
    return r;
}

std::string time_text(double seconds) {
    const long long total = std::max(0LL, hundredths(seconds));
    char buf[32];
    // 6542 hundredths give 1 minute, 65 % 60 = 5 seconds and 42, so "1:05.42". Minutes run on past
    // 59.
    std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", total / 6000, total / 100 % 60, total % 100);
    return buf;
}

const char* medal_name_key(Medal medal) {
    switch (medal) {
        case Medal::gold: return "GOLD";
        case Medal::silver: return "SILVER";
        case Medal::bronze: return "BRONZE";
        case Medal::none: break;
    }
    return "";
}

Color medal_color(Medal medal) {
    switch (medal) {
        case Medal::gold: return {1.0f, 0.8f, 0.2f, 1};
        case Medal::silver: return {0.78f, 0.8f, 0.85f, 1};
        case Medal::bronze: return {0.8f, 0.5f, 0.25f, 1};
        case Medal::none: break;
    }
    // Zero alpha makes the colour for no medal fully transparent.
    return {1, 1, 1, 0};
}

}  // namespace zd::replay
