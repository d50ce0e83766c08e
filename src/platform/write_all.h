// Writing a whole buffer to a descriptor, safe to call from a signal handler.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform {

// Writes all `length` bytes to `fd` through `write` (called as ::write is), again after an
// interruption; gives up at the first failing or empty write (errno EIO for an empty one).
// Returns whether every byte was written. Async-signal-safe when `write` is.
template <typename Write>
bool writeAllWith(Write&& write, int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// writeAllWith through the system call. Async-signal-safe.
bool writeAll(int fd, const char* bytes, std::size_t length);

}  // namespace platform
