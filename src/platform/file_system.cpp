/*
 * Passes the program's file operations straight to the system, leaving errno as the system call
 * set it. Directory listing is built in layers: list calls readDirectory, which collects the names
 * that forEachEntry reads from the kernel, so replacing forEachEntry alone changes all three.
 * syncDirectory works through the interface it is given instead, so a substituted FileSystem sees
 * its open, fsync and close.
 */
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

int FileSystem::lstatAt(int directory, const std::string& name, struct stat& status) {
    // Without AT_SYMLINK_NOFOLLOW this would report on a link's target instead of the link. An
    // absolute `name` makes the kernel ignore `directory`.
    return ::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
}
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
    // readlink adds no ending 0, so its count is the only length: for the target "menu" it returns
    // 4 and the string shrinks from 4096 characters to 4.
    target.resize(static_cast<size_t>(n));
    return target;
}

int FileSystem::forEachEntry(const std::string& directory, const std::function<void(std::string_view)>& each) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // A few KiB on the stack: opendir's 32 KiB buffer would stay in the heap, counted in the
    // private memory of a menu that waits for a key long after the listing.
    alignas(dirent64) char buffer[4096];
    ssize_t count = 0;
    while ((count = ::getdents64(fd, buffer, sizeof buffer)) != 0) {
        if (count < 0) {
            // A signal interrupted the read before it gave anything; `continue` runs the loop
            // condition again, which repeats the call.
            if (errno == EINTR) continue;
            break;
        }
        // The kernel gives whole entries only, each d_reclen long and its name ended by 0.
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // The view points into `buffer`, which the next getdents64 overwrites, so `each` must
            // copy a name it wants to keep.
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..") each(name);
            at += entry->d_reclen;
        }
    }
    // Taken before close, which may change errno. A complete reading leaves errno 0, whatever
    // `each` did to it.
    const int error = count < 0 ? errno : 0;
    ::close(fd);
    errno = error;
    return error == 0 ? 0 : -1;
}

int FileSystem::readDirectory(const std::string& directory, std::vector<std::string>& names) {
    // Cleared first, so a failed open leaves no names from an earlier call.
    names.clear();
    return forEachEntry(directory, [&](std::string_view name) { names.emplace_back(name); });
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
    // The result is worked out before `opened` is destroyed, and its close keeps errno, so the
    // caller still finds fsync's error.
    return files.fsync(opened.get()) == 0 || errno == EINVAL;
}

}  // namespace platform
