#include "platform/session_sweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/unique_fd.h"

namespace platform {

namespace {

// From /proc/PID/stat ("pid (name) state ppid pgrp session ..."): whether the process is in
// `session` and has not ended (a zombie has).
bool inSession(pid_t pid, pid_t session) {
    std::array<char, 48> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/stat", static_cast<int>(pid));
    UniqueFd fd(open(path.data(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    std::array<char, 1024> stat{};
    ssize_t length = read(fd.get(), stat.data(), stat.size() - 1);
    if (length <= 0) return false;
    // The name may hold blanks and parentheses: the fields follow the last ")".
    const char* fields = std::strrchr(stat.data(), ')');
    if (fields == nullptr) return false;
    char state = 0;
    int parent = 0, group = 0, itsSession = 0;
    if (std::sscanf(fields + 1, " %c %d %d %d", &state, &parent, &group, &itsSession) != 4) return false;
    return itsSession == session && state != 'Z' && state != 'X';
}

// Sends `signal` to each process left in `session`; returns how many there were.
std::size_t signalSession(pid_t session, int signal) {
    std::vector<pid_t> members = sessionMembers(session);
    for (pid_t pid : members) kill(pid, signal);
    return members.size();
}

void reapChildren() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {}
}

}  // namespace

std::vector<pid_t> sessionMembers(pid_t session) {
    std::vector<pid_t> members;
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return members;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(processes)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || pid == self) continue;
        if (inSession(static_cast<pid_t>(pid), session)) members.push_back(static_cast<pid_t>(pid));
    }
    closedir(processes);
    return members;
}

void sweepSession(pid_t session, int graceMilliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(graceMilliseconds);
    if (signalSession(session, SIGHUP) == 0) return;
    signalSession(session, SIGCONT);
    // Checked again every 10 ms: a hang-up ends most programs at once.
    for (;;) {
        reapChildren();
        if (sessionMembers(session).empty()) return;
        if (Clock::now() >= deadline) break;
        poll(nullptr, 0, 10);
    }
    signalSession(session, SIGKILL);
    reapChildren();
}

}  // namespace platform
