/*
 * Runs the shared write loop on the system's own write call.
 */
#include "platform/write_all.h"

namespace platform {

bool writeAll(int fd, const char* bytes, std::size_t length) { return writeAllWith(::write, fd, bytes, length); }

}  // namespace platform
