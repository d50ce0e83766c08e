#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace platform {

DirectoryLock::DirectoryLock(FileSystem& files) : files_(files) {
    fd_ = files_.open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (files_.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    if (errno == EWOULDBLOCK) state_ = State::heldByAnother;
    files_.close(fd_);
    fd_ = -1;
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) files_.close(fd_);
}

}  // namespace platform
