#include "platform/job_monitor.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process_start.h"
#include "platform/session_sweep.h"

namespace platform::monitor {

namespace {

// Where the monitor keeps its end of the control socket: past the three standard descriptors.
constexpr int kControlFd = 3;
// How long the monitor of a program that has ended waits for the caller to close the socket.
constexpr int kCallerCloseMilliseconds = 1000;

// The monitor's memory, from the bottom: a page left inaccessible, the stack the program's
// start runs on until its exec, the monitor's own stack, and at its top what it was given.
constexpr std::size_t kProgramStack = 16 * 1024;
constexpr std::size_t kMonitorStack = 64 * 1024;

using raw::kSignalSetBytes;

// A signal's bit in the kernel's signal sets.
constexpr unsigned long signalBit(int sig) { return 1UL << (sig - 1); }

struct Memory {
    MonitorStart start;
    void* base;
    std::size_t length;
    char* programStack;  // its top
};

// The program's start, on its own stack while the monitor waits for its exec (CLONE_VFORK).
struct ProgramStart {
    const MonitorStart* start;
    int error;  // why it was not started; set here, read by the monitor
};

// In the program's start: every signal back at its default (none of the caller's handlers
// may run here, and an ignored signal would stay ignored across the exec), a group of its
// own in the foreground of the pseudo-terminal (its standard input), its directory, the
// control socket closed, nothing blocked, and the program. Returns only on failure.
PLATFORM_BARE int startProgram(void* argument) {
    auto& state = *static_cast<ProgramStart*>(argument);
    const MonitorStart& start = *state.start;
    const long defaultAction[4] = {0, 0, 0, 0};  // SIG_DFL, no flags, no mask
    for (int sig = 1; sig <= 64; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP) raw::sys(SYS_rt_sigaction, sig, defaultAction, nullptr, kSignalSetBytes);
    }
    const int self = static_cast<int>(raw::sys(SYS_getpid));
    const unsigned long none = 0;
    long result = raw::sys(SYS_setpgid, 0, 0);
    if (result == 0) result = raw::sys(SYS_ioctl, STDIN_FILENO, TIOCSPGRP, &self);
    if (result == 0) result = raw::sys(SYS_chdir, start.directory);
    if (result == 0) result = raw::sys(SYS_close, kControlFd);
    if (result == 0) result = raw::sys(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, kSignalSetBytes);
    if (result == 0) result = raw::sys(SYS_execve, start.path, start.argv, start.environment);
    state.error = static_cast<int>(-result);
    return 127;
}

// Starts the program; its process number, or -errno.
//
// glibc's clone() is the one function of the C library called here: it sets up the new
// stack, calls startProgram there and ends the process with its result, using no state of
// its own, and its entry in the program's linkage was bound when the caller started the
// monitor with it. On failure it sets errno, the caller's, which the caller does not read
// while it waits for this monitor's first message.
PLATFORM_BARE long spawnProgram(Memory& memory) {
    ProgramStart state{&memory.start, 0};
    const long child = clone(startProgram, memory.programStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &state);
    if (child < 0) return -EAGAIN;
    if (state.error == 0) return child;
    int status = 0;
    while (raw::sys(SYS_wait4, child, &status, 0, nullptr) == -EINTR) {}
    return -state.error;
}

// Waits for the program to stop or end; a hang-up or SIGTERM meanwhile ends its group.
PLATFORM_BARE int waitForProgram(long program, int graceMilliseconds) {
    const unsigned long waited = signalBit(SIGCHLD) | signalBit(SIGHUP) | signalBit(SIGTERM);
    for (;;) {
        int status = 0;
        const long done = raw::sys(SYS_wait4, program, &status, WNOHANG | WUNTRACED, nullptr);
        if (done == program) return status;
        if (done < 0 && done != -EINTR) return 0;
        siginfo_t info;
        const long sig = raw::sys(SYS_rt_sigtimedwait, &waited, &info, nullptr, kSignalSetBytes);
        if (sig == SIGHUP || sig == SIGTERM) endGroup(static_cast<pid_t>(program), SIGHUP, graceMilliseconds);
    }
}

// The program stopped: says so, and waits to be told whether it goes on or is ended. With
// no one left to tell it (a hang-up), it is ended.
PLATFORM_BARE void handleStop(long program, int status, int graceMilliseconds) {
    Message command{0, 0};
    const bool told = sendMessage(kControlFd, kStopped, WSTOPSIG(status)) && receiveMessage(kControlFd, command);
    if (!told || command.kind != kGoOn) {
        endGroup(static_cast<pid_t>(program), told ? SIGTERM : SIGHUP, graceMilliseconds);
        return;
    }
    const int group = static_cast<int>(program);
    raw::sys(SYS_ioctl, STDIN_FILENO, TIOCSPGRP, &group);
    raw::sys(SYS_kill, -program, SIGCONT);
}

// Reaps the descendants that have ended; whether any is still there. Every process of the
// monitor's session descends from it, and one whose parent has ended is the monitor's own
// child, so none left means nothing to hang up, and no need to look through every process.
PLATFORM_BARE bool descendantsLeft() {
    long reaped = 0;
    while ((reaped = raw::sys(SYS_wait4, -1, nullptr, WNOHANG, nullptr)) > 0) {}
    return reaped != -ECHILD;
}

// Leads a session of its own on the pseudo-terminal, runs the program there and reports on
// it; then hangs up what the program left in the session.
PLATFORM_BARE void monitorProgram(Memory& memory) {
    const MonitorStart& start = memory.start;
    const int graceMilliseconds = start.graceMilliseconds;
    // Nothing of the caller's stays open here: the caller's terminal least of all.
    // Both are moved out of the way of the descriptors they become first.
    const long terminal = raw::sys(SYS_fcntl, start.terminal, F_DUPFD, kControlFd + 1);
    const long control = raw::sys(SYS_fcntl, start.control, F_DUPFD, kControlFd + 1);
    if (terminal < 0 || control < 0 || raw::sys(SYS_setsid) < 0 || raw::sys(SYS_ioctl, terminal, TIOCSCTTY, 0) != 0 ||
        raw::sys(SYS_dup3, control, kControlFd, 0) < 0) {
        return;
    }
    for (int fd = 0; fd < 3; ++fd) raw::sys(SYS_dup3, terminal, fd, 0);
    raw::sys(SYS_close_range, kControlFd + 1, ~0U, 0);
    // Whatever the program leaves behind becomes the monitor's child when its parent ends, so
    // once none is left the session holds no one but the monitor.
    raw::sys(SYS_prctl, PR_SET_CHILD_SUBREAPER, 1);
    const long child = spawnProgram(memory);
    if (child < 0) {
        sendMessage(kControlFd, kNotStarted, static_cast<int>(-child));
        return;
    }
    // From here on nothing of the caller's is read: it goes on once it has this.
    sendMessage(kControlFd, kStarted, static_cast<int>(child));
    for (;;) {
        const int status = waitForProgram(child, graceMilliseconds);
        if (!WIFSTOPPED(status)) {
            sendMessage(kControlFd, kEnded, status);
            break;
        }
        handleStop(child, status, graceMilliseconds);
    }
    // The caller draws its screen again at the news. This process's end and its look for
    // what the program left wait until the caller has closed its side (for a second at
    // most), so that on a busy processor they come after the screen, not before it.
    pollfd closed{kControlFd, POLLIN, 0};
    raw::pollFor(&closed, 1, kCallerCloseMilliseconds);
    raw::sys(SYS_close, kControlFd);
    if (descendantsLeft()) sweepSession(static_cast<pid_t>(raw::sys(SYS_getsid, 0)), graceMilliseconds);
}

PLATFORM_BARE int runMonitor(void* argument) {
    Memory& memory = *static_cast<Memory*>(argument);
    monitorProgram(memory);
    raw::unmapAndExit(memory.base, memory.length);
}

}  // namespace

pid_t startMonitor(const MonitorStart& start) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t length = page + kProgramStack + kMonitorStack;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (base == MAP_FAILED) return -1;
    char* bottom = static_cast<char*>(base);
    if (mprotect(bottom, page, PROT_NONE) != 0) {
        munmap(base, length);
        return -1;
    }
    char* top = bottom + length;
    auto* memory = reinterpret_cast<Memory*>(top - ((sizeof(Memory) + 63) & ~std::size_t{63}));
    *memory = Memory{start, base, length, bottom + page + kProgramStack};
    const pid_t monitor = clone(runMonitor, memory, CLONE_VM | SIGCHLD, memory);
    if (monitor < 0) {
        const int error = errno;
        munmap(base, length);
        errno = error;
    }
    return monitor;
}

}  // namespace platform::monitor
