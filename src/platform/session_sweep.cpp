#include "platform/session_sweep.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

#include "platform/raw_syscall.h"

namespace platform {

namespace {

// How often what is left of a session is looked at again: a hang-up ends most programs at once.
constexpr long kCheckMilliseconds = 10;

PLATFORM_BARE long nowMilliseconds() {
    timespec now;
    raw::sys(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// The decimal number at `at`, which is moved past it and the blanks before it; -1 for none.
PLATFORM_BARE long readNumber(const char*& at, const char* end) {
    while (at < end && *at == ' ') ++at;
    long value = -1;
    for (; at < end && *at >= '0' && *at <= '9'; ++at) value = (value < 0 ? 0 : value * 10) + (*at - '0');
    return value;
}

// Whether process `name` (its /proc entry) is in `session` and has not ended (a zombie has).
// From /proc/PID/stat: "pid (name) state ppid pgrp session ...", where the name may hold
// blanks and parentheses, so the fields follow the last ")".
PLATFORM_BARE bool inSession(int proc, const char* name, long session) {
    char path[32];
    char* out = path;
    while (*name != '\0' && out < path + 24) *out++ = *name++;
    for (const char* suffix = "/stat"; *suffix != '\0';) *out++ = *suffix++;
    *out = '\0';
    const long fd = raw::sys(SYS_openat, proc, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char stat[1024];
    const long length = raw::sys(SYS_read, fd, stat, sizeof stat);
    raw::sys(SYS_close, fd);
    if (length <= 0) return false;
    const char* end = stat + length;
    const char* fields = nullptr;
    for (const char* at = stat; at < end; ++at) {
        if (*at == ')') fields = at + 1;
    }
    if (fields == nullptr || end - fields < 3) return false;
    const char state = fields[1];
    const char* at = fields + 2;
    readNumber(at, end);  // the parent
    readNumber(at, end);  // the group
    return readNumber(at, end) == session && state != 'Z' && state != 'X';
}

// Whether a /proc entry's name is a process number.
PLATFORM_BARE bool isNumber(const char* name) {
    if (*name == '\0') return false;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9') return false;
    }
    return true;
}

PLATFORM_BARE long numberOf(const char* name) {
    const char* at = name;
    const char* end = name;
    while (*end != '\0') ++end;
    return readNumber(at, end);
}

// Sends `signal` (0: none) to each process left in `session` but the caller; returns how
// many there were.
PLATFORM_BARE long signalSession(long session, int signal) {
    const long proc = raw::sys(SYS_openat, AT_FDCWD, "/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return 0;
    const long self = raw::sys(SYS_getpid);
    long members = 0;
    alignas(8) char entries[4096];
    long length = 0;
    while ((length = raw::sys(SYS_getdents64, proc, entries, sizeof entries)) > 0) {
        // Each entry: its inode (8 bytes), offset (8), length (2), type (1), name.
        for (long offset = 0; offset < length;) {
            const char* entry = entries + offset;
            std::uint16_t entryLength = 0;
            __builtin_memcpy(&entryLength, entry + 16, sizeof entryLength);
            if (entryLength == 0) break;
            const char* name = entry + 19;
            offset += entryLength;
            if (!isNumber(name)) continue;
            const long pid = numberOf(name);
            if (pid == self || !inSession(static_cast<int>(proc), name, session)) continue;
            raw::sys(SYS_kill, pid, signal);
            ++members;
        }
    }
    raw::sys(SYS_close, proc);
    return members;
}

PLATFORM_BARE void reapChildren() {
    while (raw::sys(SYS_wait4, -1, nullptr, WNOHANG, nullptr) > 0) {}
}

}  // namespace

PLATFORM_BARE void sweepSession(pid_t session, int graceMilliseconds) {
    const long deadline = nowMilliseconds() + graceMilliseconds;
    if (signalSession(session, SIGHUP) == 0) return;
    signalSession(session, SIGCONT);
    for (;;) {
        reapChildren();
        if (signalSession(session, 0) == 0) return;
        if (nowMilliseconds() >= deadline) break;
        raw::pollFor(nullptr, 0, kCheckMilliseconds);
    }
    signalSession(session, SIGKILL);
    reapChildren();
}

}  // namespace platform
