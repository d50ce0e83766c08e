#include "platform/stack_release.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

// How far below the caller's frame the stack may have gone. The kernel keeps a gap of at
// least this much below the main thread's stack unmapped, so the span holds nothing but the
// stack's own pages; madvise passes over the unmapped part of it (and reports ENOMEM for it).
constexpr std::uintptr_t kSpan = 1024 * 1024;

}  // namespace

// Not inlined, so that its own frame is the deepest live one.
__attribute__((noinline)) void releaseStackBelowCaller() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    volatile char here = 0;
    // A page of room below this frame, for the calls the wait itself makes and for a signal
    // handler that runs meanwhile.
    const std::uintptr_t keepFrom = (reinterpret_cast<std::uintptr_t>(&here) & ~(page - 1)) - page;
    madvise(reinterpret_cast<void*>(keepFrom - kSpan), kSpan, MADV_DONTNEED);
}

}  // namespace platform
