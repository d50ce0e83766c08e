// System calls made straight, without the C library, for code that runs in a process sharing
// the caller's memory (the program monitor, see job_monitor.h). There the C library's
// per-thread state is the caller's: errno above all, but also what its lazy binding and
// locks write. Code that runs there calls nothing but these and is built without
// sanitizer checks (PLATFORM_BARE), whose run-time support keeps per-thread state too.
//
// Each call returns the kernel's result: a value, or -errno on failure.
#pragma once

#include <poll.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <type_traits>

#define PLATFORM_BARE __attribute__((no_sanitize("address", "undefined")))
#define PLATFORM_BARE_INLINE __attribute__((always_inline, no_sanitize("address", "undefined"))) inline

namespace platform::raw {

#if defined(__x86_64__)

PLATFORM_BARE_INLINE long call(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
    long result;
    register long r10 asm("r10") = d;
    register long r8 asm("r8") = e;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
                 : "rcx", "r11", "memory");
    return result;
}

// Unmaps the memory this process runs on, its own stack included, and ends the process
// with status 0, touching nothing in memory in between.
[[noreturn]] PLATFORM_BARE_INLINE void unmapAndExit(void* start, std::size_t length) {
    asm volatile(
        "syscall\n\t"
        "mov %[exit], %%eax\n\t"
        "xor %%edi, %%edi\n\t"
        "syscall"
        :
        : "a"(SYS_munmap), "D"(start), "S"(length), [exit] "i"(SYS_exit)
        : "rcx", "r11", "memory");
    __builtin_unreachable();
}

#elif defined(__aarch64__)

PLATFORM_BARE_INLINE long call(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
    register long x8 asm("x8") = number;
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    register long x3 asm("x3") = d;
    register long x4 asm("x4") = e;
    asm volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4) : "memory");
    return x0;
}

[[noreturn]] PLATFORM_BARE_INLINE void unmapAndExit(void* start, std::size_t length) {
    register long x8 asm("x8") = SYS_munmap;
    register void* x0 asm("x0") = start;
    register std::size_t x1 asm("x1") = length;
    asm volatile(
        "svc 0\n\t"
        "mov x8, %[exit]\n\t"
        "mov x0, #0\n\t"
        "svc 0"
        :
        : "r"(x8), "r"(x0), "r"(x1), [exit] "i"(SYS_exit)
        : "memory");
    __builtin_unreachable();
}

#else
#error "straight system calls are written for x86-64 and AArch64 only"
#endif

template <class T>
PLATFORM_BARE_INLINE long word(T value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return 0;
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<long>(value);
    } else {
        return static_cast<long>(value);
    }
}

// System call `number` with its arguments, pointers and numbers alike.
template <class... Args>
PLATFORM_BARE_INLINE long sys(long number, Args... args) {
    return call(number, word(args)...);
}

// The size of the kernel's signal sets: one bit for each of its 64 signals.
inline constexpr std::size_t kSignalSetBytes = sizeof(unsigned long);

// Waits up to `milliseconds` for `fds` (none: only the time); a signal that comes first
// does not cut the wait short, since the kernel leaves what is left of it in the timeout.
PLATFORM_BARE_INLINE long pollFor(pollfd* fds, unsigned count, long milliseconds) {
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    long result;
    while ((result = sys(SYS_ppoll, fds, count, &wait, nullptr, kSignalSetBytes)) == -EINTR) {}
    return result;
}

}  // namespace platform::raw
