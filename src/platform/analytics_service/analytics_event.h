#pragma once
// One analytics event as the game reports it and as it is stored: a line of JSON in the local
// log and in the upload queue, and an element of the JSON array a collector receives.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace zd {

using AnalyticsValue = std::variant<int, double, std::string>;
// Parameters are kept sorted by name, so the stored and uploaded form of an event does not
// depend on the order the caller filled them in.
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

// What the game asked to send: the automation driver's view of an event.
struct AnalyticsRecord {
    std::string name;
    AnalyticsParams params;
};

// A record stamped for delivery.
struct AnalyticsEvent {
    AnalyticsRecord record;
    std::string timestamp;       // UTC, ISO 8601 with milliseconds: "2024-05-01T12:34:56.789Z"
    std::string session_id;      // new every run
    std::string install_id;      // kept in the data folder
    std::uint64_t sequence = 0;  // 1 for the first event of a session
};

bool operator==(const AnalyticsRecord& a, const AnalyticsRecord& b);

nlohmann::json to_json(const AnalyticsParams& params);
nlohmann::json to_json(const AnalyticsEvent& event);
// One line of JSON, without the line break. Text that is not valid UTF-8 is replaced, never
// refused: an event is always storable.
std::string to_json_line(const AnalyticsEvent& event);

std::string utc_timestamp(std::chrono::system_clock::time_point time);

}  // namespace zd
