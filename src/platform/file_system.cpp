#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int FileSystem::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t FileSystem::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t FileSystem::write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int FileSystem::fstat(int fd, struct stat& status) { return ::fstat(fd, &status); }
int FileSystem::lstat(const std::string& path, struct stat& status) { return ::lstat(path.c_str(), &status); }
int FileSystem::stat(const std::string& path, struct stat& status) { return ::stat(path.c_str(), &status); }
int FileSystem::access(const std::string& path, int mode) { return ::access(path.c_str(), mode); }
int FileSystem::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystem::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileSystem::unlink(const std::string& path) { return ::unlink(path.c_str()); }
int FileSystem::flock(int fd, int operation) { return ::flock(fd, operation); }
uid_t FileSystem::effectiveUser() { return ::geteuid(); }

int FileSystem::mkdir(const std::string& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }

int FileSystem::symlink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str());
}

std::string FileSystem::readLink(const std::string& path) {
    std::string target(4096, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return {};
    target.resize(static_cast<size_t>(n));
    return target;
}

int FileSystem::readDirectory(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return -1;
    // readdir tells its end from a failure only by errno.
    for (;;) {
        errno = 0;
        dirent* entry = ::readdir(dir);
        if (!entry) break;
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    errno = error;
    return error == 0 ? 0 : -1;
}

std::vector<std::string> FileSystem::list(const std::string& directory) {
    std::vector<std::string> names;
    readDirectory(directory, names);
    return names;
}

int FileSystem::chdir(const std::string& directory) { return ::chdir(directory.c_str()); }

bool syncDirectory(FileSystem& files, const std::string& directory) {
    OpenedFile opened(files, files.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!opened) return true;
    return files.fsync(opened.get()) == 0 || errno == EINVAL;
}

}  // namespace platform
