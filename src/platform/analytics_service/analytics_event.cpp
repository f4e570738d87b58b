/*
 * Turns an event into a line of JSON and a clock reading into a UTC timestamp, without keeping any
 * state. to_json_line() uses the event overload of to_json(), which calls the parameter overload
 * to nest the parameters under "params".
 */
#include "platform/analytics_service/analytics_event.h"

#include <time.h>

#include <chrono>
#include <cstdio>

namespace zd {

bool operator==(const AnalyticsRecord& a, const AnalyticsRecord& b) {
    return a.name == b.name && a.params == b.params;
}

nlohmann::json to_json(const AnalyticsParams& params) {
    // Starting from an explicit object makes empty parameters come out as {} and not as null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : params) {
        // The held type decides the JSON form: an int 3 is written 3, a double 3.0 is written 3.0.
        std::visit([&, &name = name](const auto& v) { object[name] = v; }, value);
    }
    return object;
}

nlohmann::json to_json(const AnalyticsEvent& event) {
    return {{"name", event.record.name},      {"params", to_json(event.record.params)},
            {"timestamp", event.timestamp},   {"session_id", event.session_id},
            {"install_id", event.install_id}, {"sequence", event.sequence}};
}

std::string to_json_line(const AnalyticsEvent& event) {
    return to_json(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string utc_timestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto since_epoch = time.time_since_epoch();
    // Rounding down keeps the milliseconds from going negative before 1970: -1.25 s gives -2 whole
    // seconds and 750 ms.
    const auto whole = floor<seconds>(since_epoch);
    const auto millis = duration_cast<milliseconds>(since_epoch - whole).count();
    const time_t seconds_count = static_cast<time_t>(whole.count());
    tm parts{};
    gmtime_r(&seconds_count, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace zd
