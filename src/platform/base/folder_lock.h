#pragma once
// One copy of the game per data folder: an advisory lock (flock) on <folder>/zendrift.lock,
// held while the object lives. The kernel lets it go when the process ends in any way, so a
// killed or crashed game never leaves a stale lock behind.

#include <filesystem>
#include <memory>

namespace zd {

class FolderLock {
public:
    enum class Outcome { taken, held_elsewhere, unavailable };

    // `unavailable`: the lock file cannot be made (a read-only folder), so nobody can write
    // there and there is nothing to guard.
    static Outcome take(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* kFileName = "zendrift.lock";

private:
    explicit FolderLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace zd
