// saveFile: the one place where data files are written.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/signal_deferral.h"
#include "shell/data_file.h"

namespace shell {

namespace {

// Bounds the walk along symbolic links, so that links leading back to each other end it instead of
// looping forever.
constexpr int kMaxLinkDepth = 40;

// The part before the last slash: "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links so that the file they lead to is replaced, not the link.
std::string followLinks(platform::FileSystem& files, std::string path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat status;
        if (files.lstat(path, status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::string target = files.readLink(path);
        if (target.empty()) return path;
        // A relative target counts from the link's own directory: a link "a/x" holding "y" leads
        // to "a/y".
        path = target.front() == '/' ? target : directoryOf(path) + "/" + target;
    }
    return path;
}

bool writeAll(platform::FileSystem& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = files.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing sets no error, so one is supplied for the reason the
            // caller reports.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates a fresh temporary file beside `target`; -1 with errno set on failure.
int createTemporary(platform::FileSystem& files, const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // It must lie beside the target, as a rename cannot cross file systems. The counter moves
        // on with each attempt, so a taken name is followed by a different one.
        temporary = directoryOf(target) + "/" + std::string(kTemporaryPrefix) + baseNameOf(target) + "." +
                    std::to_string(::getpid()) + "." + std::to_string(counter++);
        int fd = files.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt; O_EXCL makes the open refuse it
        // rather than reuse the file.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the new file the old one's mode, and its owner when running as root.
bool keepModeAndOwner(platform::FileSystem& files, int fd, const std::string& target) {
    struct stat old;
    if (files.lstat(target, old) != 0) return true;
    if (files.fchmod(fd, old.st_mode & 07777) != 0) return false;
    if (files.effectiveUser() == 0 && files.fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    return true;
}

// Failures are ignored here: the rename has already taken place, so the save stands.
void syncDirectory(platform::FileSystem& files, const std::string& directory) {
    int fd = files.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    files.fsync(fd);
    files.close(fd);
}

}  // namespace

SaveResult saveFile(platform::FileSystem& files, std::string_view name, std::string_view bytes) {
    platform::SignalDeferral deferral;
    const std::string shown = resolveFileName(files, name);
    const std::string target = followLinks(files, shown);
    // The result carries the name from before links were followed, while the work is done on
    // `target`.
    SaveResult result{true, shown, {}};
    auto fail = [&](int error) {
        result.ok = false;
        result.reason = std::strerror(error);
        return result;
    };

    std::string temporary;
    int fd = createTemporary(files, target, temporary);
    if (fd < 0) return fail(errno);
    // The chain stops at its first failure, so errno still belongs to that step. The sync precedes
    // the rename, so that the name does not pass to contents still unwritten.
    bool written = writeAll(files, fd, bytes) && keepModeAndOwner(files, fd, target) && files.fsync(fd) == 0;
    int error = errno;
    // A failing close counts only when all went well before it; otherwise the earlier error,
    // copied before errno could change, is kept.
    if (files.close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && files.rename(temporary, target) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        files.unlink(temporary);
        return fail(error);
    }
    syncDirectory(files, directoryOf(target));
    return result;
}

}  // namespace shell
