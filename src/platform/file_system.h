// The raw file-system calls the program makes, behind one small interface so that a test can
// make any one of them fail. Each call returns what the system call does (-1 and errno on error).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    virtual int fstat(int fd, struct stat& status);
    virtual int lstat(const std::string& path, struct stat& status);
    // lstat of `name` in the open directory `directory`: no path walked to it.
    virtual int lstatAt(int directory, const std::string& name, struct stat& status);
    // Follows symbolic links.
    virtual int stat(const std::string& path, struct stat& status);
    virtual int access(const std::string& path, int mode);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
    virtual int flock(int fd, int operation);
    virtual int mkdir(const std::string& path, mode_t mode);
    // Makes `path` a symbolic link to `target`; never replaces what is at `path`.
    virtual int symlink(const std::string& target, const std::string& path);
    // The target of a symbolic link; empty with errno set on error.
    virtual std::string readLink(const std::string& path);
    // Gives `each` the name of every entry in a directory but "." and "..", as the directory
    // is read, so that nothing of a large listing is kept. -1 with errno when the directory
    // cannot be opened or its reading fails part way (`each` has then seen only part of it).
    virtual int forEachEntry(const std::string& directory, const std::function<void(std::string_view)>& each);
    // Fills `names` with the names forEachEntry gives; -1 with errno as it returns (`names`
    // then holds what was read, which is not the whole directory).
    int readDirectory(const std::string& directory, std::vector<std::string>& names);
    // The names in a directory as readDirectory reads them; empty when it cannot be read.
    std::vector<std::string> list(const std::string& directory);
    virtual int chdir(const std::string& directory);
    virtual uid_t effectiveUser();
};

// A descriptor that a FileSystem opened, closed through the same FileSystem when its owner
// goes (a test's file system hands out descriptors of its own, which ::close must not see).
// The close keeps errno, so a caller's error survives it.
class OpenedFile {
public:
    OpenedFile(FileSystem& files, int fd) : files_(files), fd_(fd) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile() {
        if (fd_ < 0) return;
        const int error = errno;
        files_.close(fd_);
        errno = error;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    FileSystem& files_;
    int fd_;
};

// Makes a rename in `directory` last by syncing the directory, through `files`. A directory
// that cannot be opened is passed over (nothing says the rename is at risk); one that refuses
// to be synced at all (EINVAL) as well. False with errno set when the sync fails.
bool syncDirectory(FileSystem& files, const std::string& directory);

}  // namespace platform
