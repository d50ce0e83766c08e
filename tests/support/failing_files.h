// A file system whose rename onto chosen files fails, whose opening of chosen files for
// reading fails, and which records the files it renamed onto, so a test can see which saves
// were committed and in what order.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace testing_support {

class FailingFiles : public platform::FileSystem {
public:
    std::set<std::string> failRenameTo;  // names that a save cannot replace
    std::vector<std::string> renamedTo;  // every replaced name, in order
    std::set<std::string> failReadOf;    // names that cannot be opened for reading

    int open(const std::string& path, int flags, mode_t mode) override {
        if ((flags & O_ACCMODE) == O_RDONLY && failReadOf.count(path)) {
            errno = EACCES;
            return -1;
        }
        return platform::FileSystem::open(path, flags, mode);
    }

    int rename(const std::string& from, const std::string& to) override {
        if (failRenameTo.count(to)) {
            errno = EACCES;
            return -1;
        }
        renamedTo.push_back(to);
        return platform::FileSystem::rename(from, to);
    }
};

}  // namespace testing_support
