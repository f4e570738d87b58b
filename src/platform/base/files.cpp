/*
 * Reads a whole file under a size limit and replaces a file by way of a temporary one beside it.
 * Both work on raw descriptors held by Descriptor, so each early return closes them, and both
 * report failure as text: the reader through its error argument, the writer as its return value,
 * where nullopt means success.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zd {
namespace {

std::string system_error() {
    return std::strerror(errno);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }
    // Closes now, so that a failure the close reports (NFS, quotas) is seen.
    bool close() {
        const int rc = ::close(fd);
        // Keeps the destructor from closing the number again, when it may already belong to
        // another file.
        fd = -1;
        return rc == 0;
    }

private:
    int fd;
};

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        // A signal came before anything was written; the same data is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part: after 4096 of 10000 bytes, the loop goes on with the remaining
        // 5904.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> read_regular_file(const std::filesystem::path& file, std::string& error,
                                             std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = "cannot be read (" + system_error() + ")";
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read
    // below.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(info.st_size) > max_bytes) {
        error = "is too large (" + std::to_string(info.st_size) + " bytes, at most " +
                std::to_string(max_bytes) + ")";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read (" + system_error() + ")";
            return std::nullopt;
        }
        if (n == 0) return text;
        // The file may have grown since fstat, so the limit is checked again before each piece is
        // kept.
        if (text.size() + static_cast<std::size_t>(n) > max_bytes) {
            error = "is too large (more than " + std::to_string(max_bytes) + " bytes)";
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> replace_file(const std::filesystem::path& file,
                                        std::string_view contents) {
    auto temporary = file;
    // In the same folder, so that the rename stays within one file system.
    temporary += ".new";
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return "cannot be written (" + system_error() + ")";
    // Flushed before the rename, so the new name does not reach the disk ahead of its contents.
    const bool written = write_all(fd.get(), contents) && ::fsync(fd.get()) == 0;
    // Kept now because close and unlink may change errno.
    const std::string why = written ? "" : system_error();
    // close comes first in the test so that it runs even after a failed write.
    if (!fd.close() || !written) {
        // An empty reason means that only the close failed, so errno is its own.
        const std::string reason = why.empty() ? system_error() : why;
        ::unlink(temporary.c_str());
        return "cannot be written (" + reason + ")";
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = system_error();
        ::unlink(temporary.c_str());
        return "cannot be written (" + reason + ")";
    }
    return std::nullopt;
}

}  // namespace zd
