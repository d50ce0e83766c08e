// A file system that records every call and fails one chosen call, as a disk, a full
// directory or a lost connection would.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace testing_support {

enum class Call { kOpen, kWrite, kFchmod, kFchown, kFsync, kClose, kRename, kUnlink, kFlock };

inline const char* callName(Call call) {
    static const char* const names[] = {"open",  "write",  "fchmod", "fchown", "fsync",
                                        "close", "rename", "unlink", "flock"};
    return names[static_cast<int>(call)];
}

struct Opened {
    std::string path;
    int flags;
};

class FaultyFileSystem : public platform::FileSystem {
public:
    // Fails call number `nth` (from 1) of the kind `call` with `error`; with nth 0, none.
    explicit FaultyFileSystem(Call call = Call::kOpen, int nth = 0, int error = EIO)
        : call_(call), nth_(nth), error_(error) {}

    std::vector<Call> calls;  // in order
    std::vector<Opened> opens;
    bool failedOne = false;

    int count(Call call) const {
        int n = 0;
        for (Call c : calls) n += c == call;
        return n;
    }

    int open(const std::string& path, int flags, mode_t mode) override {
        opens.push_back({path, flags});
        return fails(Call::kOpen) ? -1 : FileSystem::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return fails(Call::kWrite) ? -1 : FileSystem::write(fd, buffer, size);
    }
    int fchmod(int fd, mode_t mode) override { return fails(Call::kFchmod) ? -1 : FileSystem::fchmod(fd, mode); }
    int fchown(int fd, uid_t owner, gid_t group) override {
        return fails(Call::kFchown) ? -1 : FileSystem::fchown(fd, owner, group);
    }
    int fsync(int fd) override { return fails(Call::kFsync) ? -1 : FileSystem::fsync(fd); }
    // As on Linux, a close that reports an error has still closed the descriptor.
    int close(int fd) override {
        const bool fail = fails(Call::kClose);
        FileSystem::close(fd);
        if (fail) errno = error_;
        return fail ? -1 : 0;
    }
    int rename(const std::string& from, const std::string& to) override {
        return fails(Call::kRename) ? -1 : FileSystem::rename(from, to);
    }
    int unlink(const std::string& path) override { return fails(Call::kUnlink) ? -1 : FileSystem::unlink(path); }
    int flock(int fd, int operation) override { return fails(Call::kFlock) ? -1 : FileSystem::flock(fd, operation); }

private:
    bool fails(Call call) {
        calls.push_back(call);
        if (call != call_ || count(call) != nth_) return false;
        failedOne = true;
        errno = error_;
        return true;
    }

    Call call_;
    int nth_;
    int error_;
};

}  // namespace testing_support
