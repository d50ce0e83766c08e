// A file system whose rename onto chosen files fails, and which records the files it renamed
// onto, so a test can see which saves were committed and in what order.
#pragma once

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
