// One maintenance program per directory: an advisory lock on the current directory, held for
// the life of the object. The descriptor is closed on exec, so the lock ends with the hand-over
// to the main menu program, and the kernel drops it when the process dies, however it dies.
// A directory that cannot be locked (one that may be written but not read, a file system
// without locks) gives no way to keep a second copy out, so the program must not run there.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform {

class DirectoryLock {
public:
    enum class State {
        kHeld,           // this program holds the lock
        kHeldByAnother,  // another program holds it: this one must not run here
        kUnavailable,    // the directory cannot be opened or locked (for example not readable)
    };

    explicit DirectoryLock(FileSystem& files);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    State state() const { return state_; }
    // Why the program must not run here, in one line; empty when the lock is held.
    std::string refusal() const;

private:
    FileSystem& files_;
    int fd_ = -1;
    State state_ = State::kUnavailable;
    int error_ = 0;
};

}  // namespace platform
