#pragma once
// The engine's diagnostic log: one line per message, to standard error, an optional log file
// and any number of listeners (the automation driver records lines through one).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zd {

enum class LogLevel { debug, info, warning, error };

void log(LogLevel level, std::string_view message);
inline void log_debug(std::string_view m) { log(LogLevel::debug, m); }
inline void log_info(std::string_view m) { log(LogLevel::info, m); }
inline void log_warning(std::string_view m) { log(LogLevel::warning, m); }
inline void log_error(std::string_view m) { log(LogLevel::error, m); }

// Logs a message the first time it comes up in the process and drops its repeats: for faults
// found in a frame's work, which would otherwise fill the log at 60 lines a second.
void log_once(LogLevel level, std::string_view message);

std::string_view log_level_name(LogLevel level);

// Lines below this level are dropped everywhere (default: info; debug in development builds).
void set_log_level(LogLevel minimum);
// Standard error output can be silenced (tests, the driver keeps stdout clean either way).
void set_log_to_stderr(bool enabled);
// Appends every line to this file as well; an empty path closes it. Returns false when the
// file cannot be opened (the log goes on without it).
bool set_log_file(const std::filesystem::path& file);

using LogListener = std::function<void(LogLevel, std::string_view)>;
int add_log_listener(LogListener listener);
void remove_log_listener(int id);

}  // namespace zd
