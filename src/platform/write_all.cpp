/*
 * Loops over partial writes, advancing through the buffer by what each call accepted, until
 * nothing remains or a write fails.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

bool writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace platform
