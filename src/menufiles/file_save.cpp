#include "menufiles/file_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "menufiles/file_names.h"
#include "platform/signal_deferral.h"

namespace menufiles {

namespace {

constexpr int kMaxLinkDepth = 40;
constexpr int kMaxTemporaryAttempts = 100;

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A failure of the directory rather than of the file: it refuses a new entry or a rename.
bool directoryRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Follows symbolic links so that the file they lead to is replaced, not the link. False with
// errno set when a name cannot be examined, a link cannot be read or the links go round in
// a loop; a name that does not exist is a new file.
bool followLinks(platform::FileSystem& files, std::string& path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat status;
        if (files.lstat(path, status) != 0) return errno == ENOENT;
        if (!S_ISLNK(status.st_mode)) return true;
        std::string target = files.readLink(path);
        if (target.empty()) return false;
        path = target.front() == '/' ? target : directoryOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

bool writeAll(platform::FileSystem& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = files.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates a fresh temporary file beside `target`, with mode 0666 less the umask; -1 with
// errno set on failure. A name taken by a file that a killed save left behind is passed over.
int createTemporary(platform::FileSystem& files, const std::string& target, std::string& temporary) {
    const std::string stem = directoryOf(target) + "/" + std::string(kTemporaryPrefix) + baseNameOf(target) + "." +
                             std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
        temporary = stem + std::to_string(attempt);
        int fd = files.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the new file the old one's owner (when running as root) and mode. The owner goes
// first, since changing it clears the set-user and set-group bits.
bool keepOwnerAndMode(platform::FileSystem& files, int fd, const struct stat& old) {
    if (files.effectiveUser() == 0 && files.fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    return files.fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes, syncs and closes the temporary file; false with errno set. The descriptor is
// closed in every case, and a failed sync is never tried again on the same file.
bool fillTemporary(platform::FileSystem& files, int fd, std::string_view bytes, const struct stat* old) {
    bool written = writeAll(files, fd, bytes) && (!old || keepOwnerAndMode(files, fd, *old)) && files.fsync(fd) == 0;
    int error = errno;
    if (files.close(fd) != 0 && written) return false;
    errno = error;
    return written;
}

// Makes the rename last: syncs the directory that holds the new entry. A directory that
// cannot be opened is passed over (nothing says the rename is at risk); one that refuses to
// be synced at all (EINVAL) as well.
bool syncDirectory(platform::FileSystem& files, const std::string& directory) {
    int fd = files.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return true;
    bool synced = files.fsync(fd) == 0 || errno == EINVAL;
    int error = errno;
    files.close(fd);
    errno = error;
    return synced;
}

SaveResult failed(SaveResult result, int error, bool directoryAtFault) {
    result.ok = false;
    result.reason = (directoryAtFault ? "directory: " : "") + std::string(std::strerror(error));
    return result;
}

}  // namespace

SaveResult saveFile(platform::FileSystem& files, std::string_view name, std::string_view bytes) {
    platform::SignalDeferral deferral;
    const SaveResult saved{true, resolveFileName(files, name), {}};
    std::string target = saved.file;
    if (!followLinks(files, target)) return failed(saved, errno, false);
    struct stat old;
    const bool replacing = files.lstat(target, old) == 0;
    if (!replacing && errno != ENOENT) return failed(saved, errno, false);
    // A file the user may not write keeps its content, even though the directory would let
    // a new file be renamed over it.
    if (replacing && files.access(target, W_OK) != 0) return failed(saved, errno, errno == EROFS);

    std::string temporary;
    int fd = createTemporary(files, target, temporary);
    if (fd < 0) return failed(saved, errno, directoryRefuses(errno));
    if (!fillTemporary(files, fd, bytes, replacing ? &old : nullptr)) {
        int error = errno;
        files.unlink(temporary);
        return failed(saved, error, false);
    }
    if (files.rename(temporary, target) != 0) {
        int error = errno;
        files.unlink(temporary);
        return failed(saved, error, directoryRefuses(error));
    }
    if (!syncDirectory(files, directoryOf(target))) return failed(saved, errno, true);
    return saved;
}

SaveResult unreadableFile(platform::FileSystem& files, std::string_view name, const std::string& failure) {
    return SaveResult{false, resolveFileName(files, name), "read: " + failure};
}

int removeAbandonedSaves(platform::FileSystem& files) {
    int removed = 0;
    for (const std::string& entry : files.list(".")) {
        struct stat status;
        if (!entry.starts_with(kTemporaryPrefix) || files.lstat(entry, status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (files.unlink(entry) == 0) ++removed;
    }
    return removed;
}

}  // namespace menufiles
