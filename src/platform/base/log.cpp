/*
 * Sends each message at or above the minimum level to standard error, the log file and the
 * listeners, in that order. All settings live in one LogState reached through state(), which the
 * setters change and log() reads on each call. log_once() stands in front of log() and remembers
 * the texts it has passed on.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace zd {
namespace {

struct LogState {
    LogLevel minimum = LogLevel::info;
    bool to_stderr = true;
    std::ofstream file;
    std::map<int, LogListener> listeners;
    int next_id = 1;
    // The transparent comparison lets log_once() search with a string_view without building a
    // string.
    std::set<std::string, std::less<>> said_once;
};

// Made on first use, so logging also works from the constructors of static objects elsewhere.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view log_level_name(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "debug";
        case LogLevel::info: return "info";
        case LogLevel::warning: return "warning";
        case LogLevel::error: return "error";
    }
    return "info";
}

void log(LogLevel level, std::string_view message) {
    auto& s = state();
    // Relies on LogLevel being declared from least to most severe.
    if (level < s.minimum) return;
    if (s.to_stderr) {
        // A string_view need not end in a zero, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", log_level_name(level).data(),
                     static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << log_level_name(level) << "] " << message << '\n';
        // Flushed line by line, so a crash loses no line already logged.
        s.file.flush();
    }
    for (auto& [id, listener] : s.listeners) listener(level, message);
}

void log_once(LogLevel level, std::string_view message) {
    auto& said = state().said_once;
    // The text alone is the key: the same words at another level are dropped too.
    if (said.find(message) != said.end()) return;
    said.emplace(message);
    log(level, message);
}

void set_log_level(LogLevel minimum) { state().minimum = minimum; }
void set_log_to_stderr(bool enabled) { state().to_stderr = enabled; }

bool set_log_file(const std::filesystem::path& file) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    if (file.empty()) return true;
    s.file.open(file, std::ios::app);
    return s.file.is_open();
}

int add_log_listener(LogListener listener) {
    auto& s = state();
    // Numbers are not given out twice, so an old id cannot remove a newer listener.
    int id = s.next_id++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void remove_log_listener(int id) { state().listeners.erase(id); }

}  // namespace zd
