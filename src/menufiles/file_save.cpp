#include "menufiles/file_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "menufiles/data_file.h"
#include "menufiles/file_names.h"
#include "platform/processes.h"
#include "platform/signal_deferral.h"
#include "platform/trace.h"
#include "platform/write_all.h"

namespace menufiles {

namespace {

constexpr int kMaxLinkDepth = 40;
constexpr int kMaxTemporaryAttempts = 100;

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A failure of the directory rather than of the file: it refuses a new entry or a rename.
bool directoryRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Why the link at `path`, described by `link`, must not be followed: in a sticky directory
// that everyone may write (such as /tmp), another user's link may lead anywhere, so one is
// followed only when it belongs to this user or to the directory's owner, as the kernel
// itself decides for the links it follows there.
bool plantedLink(platform::FileSystem& files, const std::string& path, const struct stat& link) {
    struct stat directory;
    if (files.lstat(directoryOf(path) + "/.", directory) != 0) return false;
    const bool shared = (directory.st_mode & S_ISVTX) && (directory.st_mode & S_IWOTH);
    return shared && link.st_uid != files.effectiveUser() && link.st_uid != directory.st_uid;
}

// Follows symbolic links so that the file they lead to is replaced, not the link. Returns why
// it cannot: a name that cannot be examined, a link that cannot be read or may not be
// followed, links that go round in a loop; empty when `path` is the file to replace (or a
// name that does not exist: a new file).
std::string followLinks(platform::FileSystem& files, std::string& path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat status;
        if (files.lstat(path, status) != 0) return errno == ENOENT ? std::string() : std::strerror(errno);
        if (!S_ISLNK(status.st_mode)) return {};
        if (plantedLink(files, path, status)) return std::string(kOtherUsersLink);
        std::string target = files.readLink(path);
        if (target.empty()) return std::strerror(errno);
        path = target.front() == '/' ? target : directoryOf(path) + "/" + target;
    }
    return std::strerror(ELOOP);
}

// Why the file `old` at `target` is kept: it is not a regular file (a device, a FIFO, a
// directory), or it is read-only. Read-only is decided by its mode bits as well as by
// access(), so that a file nobody may write is kept even for root; empty when it may be
// replaced.
std::string keptFile(platform::FileSystem& files, const std::string& target, const struct stat& old) {
    if (!S_ISREG(old.st_mode)) return std::string(kNotRegularFile);
    if (files.access(target, W_OK) != 0)
        return (errno == EROFS ? "directory: " : "") + std::string(std::strerror(errno));
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::strerror(EACCES);
    return {};
}

bool writeAll(platform::FileSystem& files, int fd, std::string_view bytes) {
    auto write = [&](int to, const char* data, size_t size) { return files.write(to, data, size); };
    return platform::writeAllWith(write, fd, bytes.data(), bytes.size());
}

// Creates a fresh temporary file beside `target`, with mode 0666 less the umask; -1 with
// errno set on failure. Its name holds this process's number, never the target's name, so it
// stays short however long that is. A name still taken is passed over.
int createTemporary(platform::FileSystem& files, const std::string& target, std::string& temporary) {
    const std::string stem =
        directoryOf(target) + "/" + std::string(kTemporaryPrefix) + std::to_string(platform::currentProcess()) + ".";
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

SaveResult failed(SaveResult result, std::string reason) {
    result.ok = false;
    result.reason = std::move(reason);
    return result;
}

SaveResult failed(SaveResult result, int error, bool directoryAtFault) {
    return failed(std::move(result), (directoryAtFault ? "directory: " : "") + std::string(std::strerror(error)));
}

// The process that wrote a temporary file, from its name; 0 when the name is not one.
pid_t writerOf(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix)) return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    pid_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end != name.data() && *end == '.' ? pid : 0;
}

// Replaces the file (saveFile without its trace).
SaveResult replaceFile(platform::FileSystem& files, std::string_view name, std::string_view bytes) {
    platform::SignalDeferral deferral;
    const SaveResult saved{true, resolveFileName(files, name), {}};
    std::string target = saved.file;
    if (std::string refused = followLinks(files, target); !refused.empty()) return failed(saved, std::move(refused));
    struct stat old;
    const bool replacing = files.lstat(target, old) == 0;
    if (!replacing && errno != ENOENT) return failed(saved, errno, false);
    // A file that is kept keeps its content, even though the directory would let a new file
    // be renamed over it.
    if (std::string kept = replacing ? keptFile(files, target, old) : ""; !kept.empty())
        return failed(saved, std::move(kept));
    // The current directory was cleared at start-up; another one is cleared as it is written.
    if (const std::string directory = directoryOf(target); directory != ".") removeAbandonedSaves(files, directory);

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
    if (!platform::syncDirectory(files, directoryOf(target))) return failed(saved, errno, true);
    return saved;
}

}  // namespace

SaveResult saveFile(platform::FileSystem& files, std::string_view name, std::string_view bytes) {
    SaveResult saved = replaceFile(files, name, bytes);
    platform::trace::note(__func__, [&] {
        return "save " + platform::trace::escaped(saved.file) +
               (saved.ok ? ": " + std::to_string(bytes.size()) + " bytes" : ": failed: " + saved.reason);
    });
    return saved;
}

SaveResult unreadableFile(platform::FileSystem& files, std::string_view name, const std::string& failure) {
    return SaveResult{false, resolveFileName(files, name), "read: " + failure};
}

int removeAbandonedSaves(platform::FileSystem& files, const std::string& directory) {
    int removed = 0;
    for (const std::string& entry : files.list(directory)) {
        const pid_t writer = writerOf(entry);
        if (writer == 0 || !platform::processGone(writer)) continue;
        const std::string path = directory + "/" + entry;
        struct stat status;
        if (files.lstat(path, status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (files.unlink(path) == 0) ++removed;
    }
    return removed;
}

}  // namespace menufiles
