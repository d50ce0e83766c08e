// Writing a whole buffer to a descriptor, safe to call from a signal handler.
#pragma once

#include <cstddef>

namespace platform {

// Writes all `length` bytes to `fd`, again after an interruption; gives up at the first
// failing or empty write. Returns whether every byte was written. Async-signal-safe.
bool writeAll(int fd, const char* bytes, std::size_t length);

}  // namespace platform
