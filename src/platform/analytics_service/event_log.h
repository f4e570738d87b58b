#pragma once
// The local event log: every event as one JSON line in <folder>/events.jsonl. Before a line
// would take the file past its limit, the file becomes events.1.jsonl (replacing the older
// one) and a new file starts, so the log never holds much more than twice the limit.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/analytics_service/append_file.h"

namespace zd::analytics {

class EventLog {
public:
    static constexpr std::string_view file_name = "events.jsonl";
    static constexpr std::string_view rotated_name = "events.1.jsonl";

    EventLog(std::filesystem::path folder, std::uintmax_t limit_bytes);

    // False when the line could not be written (told once in the log until writing works again).
    bool append(std::string_view line);

    std::filesystem::path current_file() const { return folder_ / file_name; }
    std::filesystem::path rotated_file() const { return folder_ / rotated_name; }

private:
    bool ensure_open();
    void rotate();
    bool report(bool ok);

    std::filesystem::path folder_;
    std::uintmax_t limit_;
    AppendFile file_;
    bool failing_ = false;
};

}  // namespace zd::analytics
