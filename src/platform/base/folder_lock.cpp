/*
 * Takes an exclusive flock on a file in the folder without waiting, and hands it over as an object
 * whose destructor closes the descriptor and so frees the lock.
 */
#include "platform/base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace zd {

FolderLock::Outcome FolderLock::take(const std::filesystem::path& folder,
                                     std::unique_ptr<FolderLock>& lock) {
    // Drops the caller's earlier lock first: flock counts each open separately, so one on this
    // folder would block the new one.
    lock.reset();
    const auto file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Outcome::unavailable;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Read before close can change errno.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Outcome::held_elsewhere : Outcome::unavailable;
    }
    lock.reset(new FolderLock(fd));
    return Outcome::taken;
}

FolderLock::~FolderLock() {
    ::close(fd);
}

}  // namespace zd
