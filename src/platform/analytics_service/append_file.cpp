/*
 * Owns one file descriptor opened for appending and keeps a byte count beside it. open() must
 * succeed before append_line() can write. Opening another file, move assignment and destruction
 * release the current descriptor through close(), which does nothing to a descriptor already
 * released.
 */
#include "platform/analytics_service/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace zd::analytics {

AppendFile::~AppendFile() {
    close();
}

// The source is left with -1; otherwise both objects would close the same descriptor.
AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), path_(std::move(other.path_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        path_ = std::move(other.path_);
    }
    return *this;
}

bool AppendFile::open(const std::filesystem::path& file) {
    close();
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        return false;
    }
    // Counting starts from the existing length: a 500-byte file plus a 20-character line gives
    // 521.
    size_ = static_cast<std::uintmax_t>(info.st_size);
    path_ = file;
    return true;
}

void AppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool AppendFile::append_line(std::string_view line) {
    if (fd_ < 0) return false;
    std::string data;
    data.reserve(line.size() + 1);
    data.append(line).push_back('\n');
    std::size_t written = 0;
    // write() may take only part of the data, so the loop resumes after the bytes accepted; an
    // interrupting signal just repeats the call.
    while (written < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    size_ += data.size();
    return true;
}

}  // namespace zd::analytics
