// One flat directory of regular files held in memory, behind the same calls as the real file
// system and with the same results and errno for the calls the program makes. The fuzz
// target loads each of its inputs through it, hundreds of thousands a minute, with no disk.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace testing_support {

class MemoryFileSystem : public platform::FileSystem {
public:
    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fstat(int fd, struct stat& status) override;
    int lstat(const std::string& path, struct stat& status) override;
    int lstatAt(int directory, const std::string& name, struct stat& status) override;
    // There are no symbolic links here, so stat is lstat.
    int stat(const std::string& path, struct stat& status) override { return lstat(path, status); }
    int access(const std::string& path, int mode) override;
    int fchmod(int fd, mode_t mode) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
    int flock(int fd, int operation) override;
    std::string readLink(const std::string& path) override;
    int forEachEntry(const std::string& directory, const std::function<void(std::string_view)>& each) override;
    uid_t effectiveUser() override { return kUser; }

private:
    static constexpr uid_t kUser = 1000;
    static constexpr mode_t kUmask = 022;

    struct File {
        std::string bytes;
        mode_t mode = 0644;
        uid_t owner = kUser;
        gid_t group = kUser;
        ino_t inode = 0;
    };
    // An open file, or (file empty) the directory itself.
    struct Open {
        bool inUse = false;
        std::shared_ptr<File> file;
        int flags = 0;
        std::size_t offset = 0;
    };

    static void describe(const File* file, struct stat& status);
    Open* find(int fd);
    // Opens `file` (null: the directory) at the lowest free descriptor, as the kernel does.
    int add(std::shared_ptr<File> file, int flags);
    std::shared_ptr<File>* named(std::string_view path);

    std::map<std::string, std::shared_ptr<File>, std::less<>> files_;
    std::vector<Open> open_;  // by descriptor, from kFirstFd on
    static constexpr int kFirstFd = 3;
    ino_t nextInode_ = 2;
};

}  // namespace testing_support
