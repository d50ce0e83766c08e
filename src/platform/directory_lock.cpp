/*
 * Opens the current directory and takes an exclusive flock on it without waiting; the descriptor
 * stays open until the destructor closes it, and error_ keeps the errno of a failure for refusal
 * to put into words.
 */
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace platform {

DirectoryLock::DirectoryLock(FileSystem& files) : files_(files) {
    fd_ = files_.open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    if (files_.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::kHeld;
        return;
    }
    // Read before the close below, which may change errno.
    error_ = errno;
    if (errno == EWOULDBLOCK) state_ = State::kHeldByAnother;
    files_.close(fd_);
    fd_ = -1;
}

std::string DirectoryLock::refusal() const {
    switch (state_) {
        case State::kHeld: return {};
        case State::kHeldByAnother: return "another copy is running in this directory";
        case State::kUnavailable: break;
    }
    return "cannot lock this directory against a second copy: " + std::string(std::strerror(error_));
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) files_.close(fd_);
}

}  // namespace platform
