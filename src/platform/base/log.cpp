#include "platform/base/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

namespace zd {
namespace {

// A line that comes again and again (a failure met every frame) is written a few times, then
// counted; the count is written when another line comes.
constexpr int kRepeatsWritten = 3;

struct LogState {
    LogLevel minimum = LogLevel::info;
    bool to_stderr = true;
    std::ofstream file;
    std::filesystem::path file_path;
    std::uintmax_t file_bytes = 0;
    std::uintmax_t file_limit = kDefaultLogFileLimit;
    std::string last_line;
    long repeats = 0;
    std::map<int, LogListener> listeners;
    int next_id = 1;
    std::set<std::string, std::less<>> said_once;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view log_level_name(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "info";
}

namespace {

// The file is kept below its limit: when a line would pass it, the file becomes
// zendrift.log.1 (replacing the one before) and a new one starts.
void write_to_file(LogState& s, const std::string& line) {
    if (!s.file.is_open()) return;
    if (s.file_bytes > 0 && s.file_bytes + line.size() > s.file_limit) {
        s.file.close();
        std::error_code ec;
        auto older = s.file_path;
        older += ".1";
        std::filesystem::rename(s.file_path, older, ec);
        s.file.open(s.file_path, std::ios::trunc);
        s.file_bytes = 0;
        if (!s.file.is_open()) return;
    }
    s.file << line;
    s.file.flush();
    s.file_bytes += line.size();
}

void write_line(LogState& s, const std::string& line) {
    if (s.to_stderr) std::fputs(line.c_str(), stderr);
    write_to_file(s, line);
}

}  // namespace

void log(LogLevel level, std::string_view message) {
    auto& s = state();
    if (level < s.minimum) return;
    std::string line = "[" + std::string(log_level_name(level)) + "] ";
    line.append(message).append("\n");
    if (line == s.last_line) {
        if (++s.repeats < kRepeatsWritten) write_line(s, line);
    } else {
        if (s.repeats >= kRepeatsWritten)
            write_line(s, "[info] (the line before came " +
                              std::to_string(s.repeats - kRepeatsWritten + 1) + " more times)\n");
        s.last_line = line;
        s.repeats = 0;
        write_line(s, line);
    }
    for (auto& [id, listener] : s.listeners) listener(level, message);
}

void log_once(LogLevel level, std::string_view message) {
    auto& said = state().said_once;
    if (said.find(message) != said.end()) return;
    said.emplace(message);
    log(level, message);
}

void set_log_level(LogLevel minimum) { state().minimum = minimum; }
void set_log_to_stderr(bool enabled) { state().to_stderr = enabled; }

bool set_log_file(const std::filesystem::path& file, std::uintmax_t limit_bytes) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    s.file_path = file;
    s.file_limit = limit_bytes;
    if (file.empty()) return true;
    s.file.open(file, std::ios::app);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    s.file_bytes = ec ? 0 : size;
    return s.file.is_open();
}

int add_log_listener(LogListener listener) {
    auto& s = state();
    int id = s.next_id++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void remove_log_listener(int id) {
    state().listeners.erase(id);
}

}  // namespace zd
