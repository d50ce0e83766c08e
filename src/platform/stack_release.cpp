#include "platform/stack_release.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/unique_fd.h"

namespace platform {

namespace {

// The lowest address of the "[stack]" line among the whole lines of `text`, 0 where none is
// that line; `used` is set past the last whole line.
std::uintptr_t stackLineStart(std::string_view text, std::size_t& used) {
    used = 0;
    for (std::size_t end; (end = text.find('\n', used)) != std::string_view::npos; used = end + 1) {
        const std::string_view line = text.substr(used, end - used);
        if (!line.ends_with("[stack]")) continue;
        std::uintptr_t start = 0;
        std::from_chars(line.data(), line.data() + line.size(), start, 16);
        return start;
    }
    return 0;
}

// The lowest address of the main thread's stack as it is mapped now; 0 where /proc does not
// tell. Apart from the caller, so that its buffer is out of use when the pages go.
__attribute__((noinline)) std::uintptr_t stackBottom() {
    const UniqueFd maps(open("/proc/self/maps", O_RDONLY | O_CLOEXEC));
    if (!maps) return 0;
    std::array<char, 4096> buffer;
    std::size_t kept = 0;
    for (;;) {
        const ssize_t count = read(maps.get(), buffer.data() + kept, buffer.size() - kept);
        if (count <= 0) return 0;
        kept += static_cast<std::size_t>(count);
        std::size_t used = 0;
        if (std::uintptr_t start = stackLineStart({buffer.data(), kept}, used)) return start;
        // A line cut by the end of the block is kept for the next; one longer than the
        // block is no line of the stack's.
        if (used == 0 && kept == buffer.size()) return 0;
        std::memmove(buffer.data(), buffer.data() + used, kept - used);
        kept -= used;
    }
}

// Whether the page below `bottom` is mapped: the stack has grown past it (nothing else may
// lie that close below a stack), or something other than an unmapped page answered.
bool mappedBelow(std::uintptr_t bottom, std::uintptr_t page) {
    unsigned char resident = 0;
    return bottom <= page || mincore(reinterpret_cast<void*>(bottom - page), page, &resident) == 0 || errno != ENOMEM;
}

// Far more than madvise's call takes below the frame that releases: a return address, and
// none of its own, since it is a system call.
constexpr std::uintptr_t kRoomBelow = 512;

}  // namespace

// Not inlined, so that its own frame is the deepest live one.
__attribute__((noinline)) void releaseStackBelowCaller(std::uintptr_t& knownBottom) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (knownBottom == 0 || mappedBelow(knownBottom, page)) knownBottom = stackBottom();
    const std::uintptr_t bottom = knownBottom;
    volatile char here = 0;
    // Room below this frame stays for madvise's own call, whose return address lies below
    // it, in this frame's page or the one below. The wait's own calls and a signal handler
    // that runs meanwhile may go deeper: the kernel gives them pages again.
    const std::uintptr_t keepFrom = (reinterpret_cast<std::uintptr_t>(&here) - kRoomBelow) & ~(page - 1);
    if (bottom != 0 && bottom < keepFrom) madvise(reinterpret_cast<void*>(bottom), keepFrom - bottom, MADV_DONTNEED);
}

}  // namespace platform
