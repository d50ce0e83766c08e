/*
 * Turns wait statuses into program ends, names signals, and ends a process group with SIGKILL as
 * the last resort.
 */
#include "platform/process_start.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/raw_syscall.h"

namespace platform {

ProgramEnd endOfStatus(int status) {
    if (WIFSIGNALED(status)) return {ProgramEnd::Kind::kSignaled, WTERMSIG(status), {}};
    return {ProgramEnd::Kind::kExited, WEXITSTATUS(status), {}};
}

PLATFORM_BARE void endGroup(pid_t leader, int signal, int graceMilliseconds) {
    // Opened before any signal goes out, so that the poll has the leader's end to wait for: a
    // pidfd turns readable then.
    const long handle = raw::sys(SYS_pidfd_open, leader, 0);
    raw::sys(SYS_kill, -leader, signal);
    // A stopped process acts on most signals only once it is continued.
    raw::sys(SYS_kill, -leader, SIGCONT);
    bool ended = false;
    if (handle >= 0) {
        pollfd leaderEnd{static_cast<int>(handle), POLLIN, 0};
        raw::pollFor(&leaderEnd, 1, graceMilliseconds);
        ended = (leaderEnd.revents & POLLIN) != 0;
        raw::sys(SYS_close, handle);
    }
    // Without a handle there was no wait, so SIGKILL follows at once.
    if (!ended) raw::sys(SYS_kill, -leader, SIGKILL);
}

std::string signalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace platform
