#include "platform/process_start.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

ProgramEnd endOfStatus(int status) {
    if (WIFSIGNALED(status)) return {ProgramEnd::Kind::kSignaled, WTERMSIG(status), {}};
    return {ProgramEnd::Kind::kExited, WEXITSTATUS(status), {}};
}

void endGroup(pid_t leader, int signal, int graceMilliseconds) {
    int handle = static_cast<int>(syscall(SYS_pidfd_open, leader, 0));
    kill(-leader, signal);
    kill(-leader, SIGCONT);
    if (handle >= 0) {
        pollfd ended{handle, POLLIN, 0};
        while (poll(&ended, 1, graceMilliseconds) < 0 && errno == EINTR) {}
        if (!(ended.revents & POLLIN)) kill(-leader, SIGKILL);
        close(handle);
    } else {
        kill(-leader, SIGKILL);
    }
}

std::string signalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace platform
