#include "platform/terminal/job_control.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace platform {

namespace {

// The parent of process `pid`, from /proc/PID/stat ("pid (name) state ppid ..."); -1 when
// it cannot be read. Only calls that are safe in a signal handler.
pid_t parentOf(pid_t pid) {
    std::array<char, 48> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/stat", static_cast<int>(pid));
    int fd = open(path.data(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::array<char, 512> stat{};
    ssize_t length = read(fd, stat.data(), stat.size() - 1);
    close(fd);
    if (length <= 0) return -1;
    // The name may hold blanks and parentheses: the state follows the last ")".
    ssize_t i = length - 1;
    while (i > 0 && stat[static_cast<std::size_t>(i)] != ')') --i;
    i += 4;  // past ") S "
    pid_t parent = 0;
    for (; i < length && stat[static_cast<std::size_t>(i)] >= '0' && stat[static_cast<std::size_t>(i)] <= '9'; ++i)
        parent = parent * 10 + (stat[static_cast<std::size_t>(i)] - '0');
    return parent > 0 ? parent : -1;
}

}  // namespace

bool jobControlCanResume() {
    const pid_t group = getpgrp();
    const pid_t session = getsid(0);
    pid_t parent = getppid();
    // A few generations suffice for any wrapper script; the loop is bounded against a
    // /proc that lies.
    for (int generation = 0; generation < 64 && parent > 1; ++generation) {
        pid_t parentGroup = getpgid(parent);
        if (parentGroup < 0) return false;
        if (parentGroup != group) return getsid(parent) == session;
        parent = parentOf(parent);
    }
    return false;
}

}  // namespace platform
