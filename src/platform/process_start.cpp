#include "platform/process_start.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

// The child's side, between fork and exec: only async-signal-safe calls. On a failure its
// errno goes to `report` and the child ends.
[[noreturn]] void runChild(const ProgramToStart& program, char* const* argv, int terminalFd, int report) {
    setpgid(0, 0);
    if (terminalFd >= 0 && isatty(terminalFd)) tcsetpgrp(terminalFd, getpgrp());
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(program.directory.c_str()) == 0) execve(program.path.c_str(), argv, environ);
    int error = errno;
    ssize_t ignored = write(report, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

ProgramEnd endOf(int status) {
    if (WIFSIGNALED(status)) return {ProgramEnd::Kind::kSignaled, WTERMSIG(status), {}};
    return {ProgramEnd::Kind::kExited, WEXITSTATUS(status), {}};
}

}  // namespace

pid_t startInOwnGroup(const ProgramToStart& program, int terminalFd, std::string& reason) {
    std::vector<char*> argv;
    for (const std::string& argument : program.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    pid_t child = fork();
    if (child == 0) runChild(program, argv.data(), terminalFd, report[1]);
    close(report[1]);
    if (child < 0) {
        reason = std::strerror(errno);
        close(report[0]);
        return -1;
    }
    // Both sides set the group, so that it exists whichever runs first.
    setpgid(child, child);
    if (terminalFd >= 0 && isatty(terminalFd)) tcsetpgrp(terminalFd, child);
    int error = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    close(report[0]);
    if (got <= 0) return child;
    reason = std::strerror(error);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return -1;
}

ChildState waitForChild(pid_t child) {
    int status = 0;
    for (;;) {
        pid_t done = waitpid(child, &status, WUNTRACED);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return {false, {ProgramEnd::Kind::kNotStarted, 0, std::strerror(errno)}};
    }
    if (WIFSTOPPED(status)) return {true, {}};
    return {false, endOf(status)};
}

void continueChild(pid_t child, int terminalFd) {
    if (terminalFd >= 0 && isatty(terminalFd)) tcsetpgrp(terminalFd, child);
    kill(-child, SIGCONT);
}

void endGroup(pid_t child, int signal, int graceMilliseconds) {
    int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    kill(-child, signal);
    kill(-child, SIGCONT);
    if (handle >= 0) {
        pollfd ended{handle, POLLIN, 0};
        while (poll(&ended, 1, graceMilliseconds) < 0 && errno == EINTR) {}
        if (!(ended.revents & POLLIN)) kill(-child, SIGKILL);
        close(handle);
    } else {
        kill(-child, SIGKILL);
    }
}

ProgramEnd endChild(pid_t child, int graceMilliseconds) {
    endGroup(child, SIGTERM, graceMilliseconds);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return endOf(status);
}

std::string signalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace platform
