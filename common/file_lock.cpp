#include "common/file_lock.hpp"

#include <cerrno>
#include <sys/file.h>

namespace qv {

int FileLock::acquire() {
    if (held_) return 0;
    if (flock(fd_, LOCK_EX) != 0) return errno;
    held_ = true;
    return 0;
}

void FileLock::release() {
    if (!held_) return;
    flock(fd_, LOCK_UN);  // closing the file lets it go as well
    held_ = false;
}

bool locks_unsupported(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == ENOTSUP || err == ENOSYS; }

}  // namespace qv
