#pragma once
// Helpers of the services tests: a scratch folder, whole-file reads and writes, and a capture
// of the log lines written while a test runs.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace zd::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-services-XXXXXX");
        path = mkdtemp(pattern.data());
        // Reachable by the unprivileged child processes some tests start.
        std::filesystem::permissions(path, std::filesystem::perms::all ^
                                               std::filesystem::perms::others_write ^
                                               std::filesystem::perms::group_write);
    }
    ~TempDir() {
        std::error_code ec;
        for (auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

inline void write_file(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects log lines (and keeps them off standard error) for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        set_log_to_stderr(false);
        id = add_log_listener([this](LogLevel level, std::string_view line) {
            lines.push_back(std::string(log_level_name(level)) + ": " + std::string(line));
        });
    }
    ~LogCapture() {
        remove_log_listener(id);
        set_log_to_stderr(true);
    }
    int count(std::string_view part) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

private:
    int id;
};

}  // namespace zd::test
