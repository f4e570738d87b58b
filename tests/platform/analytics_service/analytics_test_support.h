#pragma once
// Helpers of the analytics service tests: a scratch data folder, a clock the test moves by
// hand, reading the JSON lines of a file and polling the service as a frame loop would.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_service/analytics_service.h"

namespace zd::analytics::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "zd-analytics-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

struct ManualClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    std::function<std::chrono::steady_clock::time_point()> function() {
        return [this] { return now; };
    }
};

inline std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::vector<nlohmann::json> read_events(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    for (const auto& line : read_lines(file)) events.push_back(nlohmann::json::parse(line));
    return events;
}

// Polls once a millisecond until the condition holds; gives up after ten seconds.
inline bool poll_until(AnalyticsService& service, const std::function<bool()>& condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        service.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace zd::analytics::test
