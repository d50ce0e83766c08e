/*
 * Keeps one flat directory in files_, a map from name to file, and answers POSIX-style calls from
 * it. Paths go through nameOf to become map keys, and descriptors go through find to become slots
 * of open_, each with its own flags and offset. The map and the slots share ownership of a file,
 * so a descriptor goes on working after its name has been unlinked or replaced. Permissions are
 * checked by open and access against the owner bits alone; read and write then look only at the
 * flags the descriptor was opened with.
 */
#include "memory_file_system.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace testing_support {

namespace {

// The directory itself, "." or "./".
bool isDirectory(std::string_view path) { return path == "." || path == "./"; }

// A name in the directory, with or without "./"; empty for a path that leads elsewhere.
std::string_view nameOf(std::string_view path) {
    if (path.starts_with("./")) path.remove_prefix(2);
    // An empty result finds nothing in files_, because open and rename refuse to store an empty
    // name.
    return path.find('/') == std::string_view::npos ? path : std::string_view();
}

int failWith(int error) {
    errno = error;
    return -1;
}

// The access mode is a field to compare, not a bit to test: O_RDONLY is 0, and O_RDWR must pass
// both this check and readable.
bool writable(int flags) { return (flags & O_ACCMODE) != O_RDONLY; }
bool readable(int flags) { return (flags & O_ACCMODE) != O_WRONLY; }

}  // namespace

// Descriptor 5 is slot 2. A descriptor below kFirstFd wraps to a huge index, but the first
// comparison rejects it. The pointer leads into open_, so it must not be kept across a call to
// add, which may move the slots.
MemoryFileSystem::Open* MemoryFileSystem::find(int fd) {
    auto index = static_cast<std::size_t>(fd - kFirstFd);
    return fd >= kFirstFd && index < open_.size() && open_[index].inUse ? &open_[index] : nullptr;
}

int MemoryFileSystem::add(std::shared_ptr<File> file, int flags) {
    // With 3, 4 and 5 open, closing 4 makes the next open return 4 again.
    auto free = std::find_if(open_.begin(), open_.end(), [](const Open& open) { return !open.inUse; });
    // The iterator is taken anew from insert because growing the vector invalidates the old one.
    if (free == open_.end()) free = open_.insert(open_.end(), Open{});
    *free = Open{true, std::move(file), flags, 0};
    return kFirstFd + static_cast<int>(free - open_.begin());
}

// The pointer leads into the map entry itself and dies when that entry is erased; adding other
// names leaves it valid.
std::shared_ptr<MemoryFileSystem::File>* MemoryFileSystem::named(std::string_view path) {
    auto found = files_.find(nameOf(path));
    return found == files_.end() ? nullptr : &found->second;
}

// The order of the checks decides which errno wins: O_EXCL on an existing file gives EEXIST even
// if its mode would also refuse access. Truncation comes last, so a refused open leaves the bytes
// alone.
int MemoryFileSystem::open(const std::string& path, int flags, mode_t mode) {
    if (isDirectory(path)) {
        if (writable(flags) || (flags & O_CREAT)) return failWith(EISDIR);
        return add(nullptr, flags);
    }
    std::string_view name = nameOf(path);
    if (name.empty()) return failWith(ENOENT);
    std::shared_ptr<File>* existing = named(name);
    // A new file skips the permission check, so creating one with mode 0400 for writing still
    // gives a writable descriptor.
    if (!existing) {
        if (!(flags & O_CREAT)) return failWith(ENOENT);
        auto file = std::make_shared<File>();
        // A request for 0666 is stored as 0644; the last mask keeps out file type bits, which
        // describe adds itself.
        file->mode = mode & ~kUmask & 07777;
        file->inode = nextInode_++;
        existing = &files_.emplace(std::string(name), file).first->second;
    } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
        return failWith(EEXIST);
    } else if (flags & O_DIRECTORY) {
        return failWith(ENOTDIR);
    } else if ((writable(flags) && !((*existing)->mode & 0200)) || (readable(flags) && !((*existing)->mode & 0400))) {
        return failWith(EACCES);
    } else if ((flags & O_TRUNC) && writable(flags)) {
        (*existing)->bytes.clear();
    }
    return add(*existing, flags);
}

ssize_t MemoryFileSystem::read(int fd, void* buffer, size_t size) {
    Open* open = find(fd);
    if (!open || !readable(open->flags)) return failWith(EBADF);
    if (!open->file) return failWith(EISDIR);
    const std::string& bytes = open->file->bytes;
    // The offset can lie past the end when another open has truncated the file; testing that first
    // keeps the unsigned subtraction from wrapping. With 10 bytes, offset 8 and size 4096, count
    // is 2.
    std::size_t count = open->offset < bytes.size() ? std::min(size, bytes.size() - open->offset) : 0;
    if (count > 0) std::memcpy(buffer, bytes.data() + open->offset, count);
    open->offset += count;
    return static_cast<ssize_t>(count);
}

ssize_t MemoryFileSystem::write(int fd, const void* buffer, size_t size) {
    Open* open = find(fd);
    if (!open || !open->file || !writable(open->flags)) return failWith(EBADF);
    std::string& bytes = open->file->bytes;
    // The end is looked up at each write, so appends through two descriptors follow one another
    // instead of overwriting.
    if (open->flags & O_APPEND) open->offset = bytes.size();
    // Grows the file but never shortens it. If the file was truncated to nothing while this offset
    // stood at 8, writing 4 bytes gives 12, the first 8 of them zero.
    if (bytes.size() < open->offset + size) bytes.resize(open->offset + size);
    if (size > 0) std::memcpy(bytes.data() + open->offset, buffer, size);
    open->offset += size;
    return static_cast<ssize_t>(size);
}

// What stat tells of a file, or (null) of the directory.
void MemoryFileSystem::describe(const File* file, struct stat& status) {
    status = {};
    status.st_uid = status.st_gid = kUser;
    if (!file) {
        status.st_mode = S_IFDIR | 0755;
        // Inode 1 belongs to the directory; nextInode_ starts at 2, so no file shares it.
        status.st_ino = 1;
        status.st_nlink = 2;
        return;
    }
    status.st_mode = S_IFREG | file->mode;
    status.st_size = static_cast<off_t>(file->bytes.size());
    status.st_ino = file->inode;
    status.st_nlink = 1;
    status.st_uid = file->owner;
    status.st_gid = file->group;
}

int MemoryFileSystem::fstat(int fd, struct stat& status) {
    Open* open = find(fd);
    if (!open) return failWith(EBADF);
    describe(open->file.get(), status);
    return 0;
}

int MemoryFileSystem::lstat(const std::string& path, struct stat& status) {
    if (isDirectory(path)) {
        describe(nullptr, status);
        return 0;
    }
    std::shared_ptr<File>* file = named(path);
    if (!file) return failWith(ENOENT);
    describe(file->get(), status);
    return 0;
}

int MemoryFileSystem::lstatAt(int directory, const std::string& name, struct stat& status) {
    Open* open = find(directory);
    if (!open) return failWith(EBADF);
    if (open->file) return failWith(ENOTDIR);
    // The only directory that can be open is this one, so a name relative to it means the same as
    // a plain path.
    return lstat(name, status);
}

int MemoryFileSystem::access(const std::string& path, int mode) {
    if (isDirectory(path)) return 0;
    std::shared_ptr<File>* file = named(path);
    if (!file) return failWith(ENOENT);
    mode_t bits = (*file)->mode;
    // F_OK is 0 and so asks for no bit, which leaves existence as the only test. For mode 0644,
    // X_OK is refused because 0100 is clear.
    bool refused =
        ((mode & R_OK) && !(bits & 0400)) || ((mode & W_OK) && !(bits & 0200)) || ((mode & X_OK) && !(bits & 0100));
    return refused ? failWith(EACCES) : 0;
}

int MemoryFileSystem::fchmod(int fd, mode_t mode) {
    Open* open = find(fd);
    if (!open) return failWith(EBADF);
    // The mode belongs to the shared file, so the change shows through its name and its other
    // descriptors, while those already open keep their access. For the directory the call succeeds
    // and changes nothing.
    if (open->file) open->file->mode = mode & 07777;
    return 0;
}

// Not being root, only the user's own ids can be given.
int MemoryFileSystem::fchown(int fd, uid_t owner, gid_t group) {
    Open* open = find(fd);
    if (!open) return failWith(EBADF);
    // An id of -1 means "leave as it is". Files already belong to kUser, so a permitted call has
    // nothing to store.
    if ((owner != kUser && owner != static_cast<uid_t>(-1)) || (group != kUser && group != static_cast<gid_t>(-1))) {
        return failWith(EPERM);
    }
    return 0;
}

int MemoryFileSystem::fsync(int fd) { return find(fd) ? 0 : failWith(EBADF); }

// The slot is emptied, not removed, so that higher descriptors keep their numbers. This also drops
// the descriptor's share of the file, which frees an unlinked file at its last close.
int MemoryFileSystem::close(int fd) {
    Open* open = find(fd);
    if (!open) return failWith(EBADF);
    *open = Open{};
    return 0;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    if (isDirectory(from) || isDirectory(to)) return failWith(EBUSY);
    std::shared_ptr<File>* file = named(from);
    if (!file || nameOf(to).empty()) return failWith(ENOENT);
    if (nameOf(from) == nameOf(to)) return 0;
    // Takes a share before the erase, which destroys the map entry that `file` points into.
    std::shared_ptr<File> moved = *file;
    files_.erase(files_.find(nameOf(from)));
    // A file already under the new name is replaced, but lives on for descriptors open on it.
    files_.insert_or_assign(std::string(nameOf(to)), std::move(moved));
    return 0;
}

int MemoryFileSystem::unlink(const std::string& path) {
    if (isDirectory(path)) return failWith(EISDIR);
    auto found = files_.find(nameOf(path));
    if (found == files_.end()) return failWith(ENOENT);
    files_.erase(found);
    return 0;
}

// Locks are not tracked: a valid descriptor gets its lock at once, even if another holds one.
int MemoryFileSystem::flock(int fd, int) { return find(fd) ? 0 : failWith(EBADF); }

// There are no symbolic links here.
std::string MemoryFileSystem::readLink(const std::string& path) {
    // EINVAL is what readlink reports for a path that exists but is no link.
    errno = isDirectory(path) || named(path) ? EINVAL : ENOENT;
    return {};
}

int MemoryFileSystem::forEachEntry(const std::string& directory, const std::function<void(std::string_view)>& each) {
    if (!isDirectory(directory)) return failWith(named(directory) ? ENOTDIR : ENOENT);
    // Names come in sorted order, without "." or "..". The callback must not unlink or rename the
    // entry it is given, as that would invalidate the loop's iterator.
    for (const auto& [name, file] : files_) each(name);
    return 0;
}

}  // namespace testing_support
