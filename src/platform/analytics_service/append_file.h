#pragma once
// A file that only grows, line by line. Each line goes to the kernel in the call that appends
// it, so it survives the process being killed right after (not a power cut: no fsync).

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zd::analytics {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;

    // Opens or creates the file for appending; false (and closed) when that fails.
    bool open(const std::filesystem::path& file);
    void close();
    bool is_open() const { return fd_ >= 0; }

    // Appends the line and a line break in one write; false on any failure.
    bool append_line(std::string_view line);
    std::uintmax_t size() const { return size_; }
    const std::filesystem::path& path() const { return path_; }

private:
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    std::filesystem::path path_;
};

}  // namespace zd::analytics
