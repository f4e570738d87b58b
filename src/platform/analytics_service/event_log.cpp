/*
 * Appends lines to one file that is opened when needed. append() first makes room by rotating, and
 * its outcome goes through report(), which warns only when writing changes from working to
 * failing.
 */
#include "platform/analytics_service/event_log.h"

#include <system_error>

#include "platform/base/log.h"

namespace zd::analytics {

EventLog::EventLog(std::filesystem::path folder, std::uintmax_t limit_bytes)
    : folder_(std::move(folder)), limit_(limit_bytes) {}

bool EventLog::append(std::string_view line) {
    if (!ensure_open()) return report(false);
    // The 1 is for the line's end. With a limit of 100, a file of 90 bytes takes a 9-byte line but
    // is rotated before a 10-byte one. An empty file takes a line of any length, as rotating it
    // would gain nothing.
    if (file_.size() > 0 && file_.size() + line.size() + 1 > limit_) {
        rotate();
        if (!ensure_open()) return report(false);
    }
    return report(file_.append_line(line));
}

bool EventLog::ensure_open() {
    return file_.is_open() || file_.open(current_file());
}

void EventLog::rotate() {
    file_.close();
    std::error_code error;
    std::filesystem::rename(current_file(), rotated_file(), error);
    if (error)
        log_warning("analytics log: cannot rotate " + current_file().string() + ": " +
                    error.message());
}

bool EventLog::report(bool ok) {
    if (!ok && !failing_) log_warning("analytics log: cannot write " + current_file().string());
    failing_ = !ok;
    return ok;
}

}  // namespace zd::analytics
