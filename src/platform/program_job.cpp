#include "platform/program_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/session_sweep.h"
#include "platform/write_all.h"

extern char** environ;

namespace platform {

namespace {

// One piece of news from the monitor, or one command to it.
struct Message {
    char kind;
    int value;
};
constexpr char kStarted = 's';     // value: the program's process number
constexpr char kNotStarted = 'n';  // value: the error
constexpr char kStopped = 'z';     // value: the stopping signal
constexpr char kEnded = 'e';       // value: the wait status
constexpr char kGoOn = 'c';
constexpr char kEndIt = 't';

// Where the monitor keeps its end of the control socket: past the three standard descriptors.
constexpr int kControlFd = 3;
// How long the monitor of a program that has ended waits for the caller to close the socket.
constexpr int kCallerCloseMilliseconds = 1000;

bool sendMessage(int fd, char kind, int value) {
    Message message{kind, value};
    return writeAll(fd, reinterpret_cast<const char*>(&message), sizeof message);
}

// Reads one whole message; false when the other side has gone.
bool receiveMessage(int fd, Message& message) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&message);
    while (got < sizeof message) {
        ssize_t count = read(fd, bytes + got, sizeof message - got);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        got += static_cast<std::size_t>(count);
    }
    return true;
}

// The monitor's signals: every one stays blocked, as it was across the fork, so that none of
// the caller's handlers can run here and the terminal's signals and a closed socket do
// nothing to it, without a system call for each signal; the program's stops and end
// (SIGCHLD), a hang-up (the caller's side of the pseudo-terminal closed, or the caller gone)
// and SIGTERM are waited for, so that none can come between a check and the wait and go
// unseen. Returns those. (Blocked SIGTTOU lets the monitor give the terminal back to a
// resumed program from the background.)
sigset_t waitedSignals() {
    sigset_t waited;
    sigemptyset(&waited);
    for (int sig : {SIGCHLD, SIGHUP, SIGTERM}) sigaddset(&waited, sig);
    return waited;
}

// Starts the program in a group of its own in the foreground of the pseudo-terminal (the
// monitor's standard input), with every signal at its default and none blocked. Returns its
// process number, or -1 with errno set.
pid_t spawnProgram(const ProgramToStart& program, char* const* argv) {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, program.directory.c_str());
    posix_spawn_file_actions_addclose(&actions, kControlFd);
    pid_t pid = -1;
    int error = posix_spawn(&pid, program.path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    errno = error;
    return error == 0 ? pid : -1;
}

// Waits for the program to stop or end; a hang-up or SIGTERM meanwhile ends its group.
int waitForProgram(pid_t program, const sigset_t& waited, int graceMilliseconds) {
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(program, &status, WNOHANG | WUNTRACED);
        if (done == program) return status;
        if (done < 0 && errno != EINTR) return 0;
        siginfo_t info;
        const int sig = sigwaitinfo(&waited, &info);
        if (sig == SIGHUP || sig == SIGTERM) endGroup(program, SIGHUP, graceMilliseconds);
    }
}

// Reaps the descendants that have ended; whether any is still there. Every process of the
// monitor's session descends from it, and one whose parent has ended is the monitor's own
// child, so none left means nothing to hang up, and no need to look through every process.
bool descendantsLeft() {
    pid_t reaped = 0;
    while ((reaped = waitpid(-1, nullptr, WNOHANG)) > 0) {}
    return !(reaped < 0 && errno == ECHILD);
}

// The program stopped: says so, and waits to be told whether it goes on or is ended. With
// no one left to tell it (a hang-up), it is ended.
void handleStop(pid_t program, int status, int graceMilliseconds) {
    Message command{};
    const bool told = sendMessage(kControlFd, kStopped, WSTOPSIG(status)) && receiveMessage(kControlFd, command);
    if (!told || command.kind != kGoOn) {
        endGroup(program, told ? SIGTERM : SIGHUP, graceMilliseconds);
        return;
    }
    tcsetpgrp(STDIN_FILENO, program);
    kill(-program, SIGCONT);
}

// The monitor, in the forked child: leads a session of its own on the pseudo-terminal
// `terminal`, runs the program there and reports on it through `control`.
[[noreturn]] void runMonitor(const ProgramToStart& program, char* const* argv, int terminal, int control,
                             int graceMilliseconds) {
    const sigset_t waited = waitedSignals();
    // Nothing of the caller's stays open here: the caller's terminal least of all.
    // Both are moved out of the way of the descriptors they become first.
    terminal = fcntl(terminal, F_DUPFD, kControlFd + 1);
    control = fcntl(control, F_DUPFD, kControlFd + 1);
    if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0 || dup2(control, kControlFd) < 0) _exit(127);
    for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
    close_range(kControlFd + 1, ~0U, 0);
    // Whatever the program leaves behind becomes the monitor's child when its parent ends, so
    // once none is left the session holds no one but the monitor.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = spawnProgram(program, argv);
    if (child < 0) {
        sendMessage(kControlFd, kNotStarted, errno);
        _exit(127);
    }
    sendMessage(kControlFd, kStarted, child);
    for (;;) {
        int status = waitForProgram(child, waited, graceMilliseconds);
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
    while (poll(&closed, 1, kCallerCloseMilliseconds) < 0 && errno == EINTR) {}
    close(kControlFd);
    if (descendantsLeft()) sweepSession(getsid(0), graceMilliseconds);
    _exit(0);
}

// A new pseudo-terminal in `modes` and of `size`: its controlling side (non-blocking) and
// the program's side, or nothing with `reason` set.
bool openTerminal(const termios& modes, const winsize& size, UniqueFd& controlling, UniqueFd& programSide,
                  std::string& reason) {
    controlling.reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    std::array<char, 64> name{};
    if (!controlling || grantpt(controlling.get()) != 0 || unlockpt(controlling.get()) != 0 ||
        ptsname_r(controlling.get(), name.data(), name.size()) != 0) {
        reason = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    programSide.reset(open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!programSide) {
        reason = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    tcsetattr(programSide.get(), TCSANOW, &modes);
    ioctl(programSide.get(), TIOCSWINSZ, &size);
    fcntl(controlling.get(), F_SETFL, fcntl(controlling.get(), F_GETFL) | O_NONBLOCK);
    return true;
}

}  // namespace

std::optional<ProgramJob> ProgramJob::start(const ProgramToStart& program, const termios& modes, const winsize& size,
                                            std::string& reason, int graceMilliseconds) {
    std::vector<char*> argv;
    for (const std::string& argument : program.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    UniqueFd terminal, programSide;
    if (!openTerminal(modes, size, terminal, programSide, reason)) return std::nullopt;
    std::array<int, 2> sockets{-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets.data()) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    UniqueFd ours(sockets[0]), theirs(sockets[1]);
    // The monitor keeps every signal blocked: the caller's handlers never run there.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const pid_t monitor = fork();
    if (monitor == 0) runMonitor(program, argv.data(), programSide.get(), theirs.get(), graceMilliseconds);
    int forkError = errno;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (monitor < 0) {
        reason = std::strerror(forkError);
        return std::nullopt;
    }
    programSide.reset();
    theirs.reset();
    Message first{kNotStarted, EIO};
    if (!receiveMessage(ours.get(), first) || first.kind != kStarted) {
        reason = std::strerror(first.value);
        while (waitpid(monitor, nullptr, 0) < 0 && errno == EINTR) {}
        return std::nullopt;
    }
    return ProgramJob(std::move(terminal), std::move(ours), monitor, first.value);
}

ProgramJob::~ProgramJob() = default;

JobNews ProgramJob::readNews() {
    Message news{};
    for (;;) {
        if (!receiveMessage(control_.get(), news)) return {false, {ProgramEnd::Kind::kSignaled, SIGHUP, {}}};
        if (news.kind == kStopped) return {true, {}};
        if (news.kind == kEnded) return {false, endOfStatus(news.value)};
    }
}

void ProgramJob::resume() { sendMessage(control_.get(), kGoOn, 0); }

ProgramEnd ProgramJob::end() {
    for (;;) {
        sendMessage(control_.get(), kEndIt, 0);
        JobNews news = readNews();
        if (!news.stopped) return news.end;
    }
}

ProgramEnd ProgramJob::hangUp() {
    terminal_.reset();
    for (;;) {
        JobNews news = readNews();
        if (!news.stopped) return news.end;
    }
}

void ProgramJob::resize(const winsize& size) { ioctl(terminal_.get(), TIOCSWINSZ, &size); }

void reapEndedMonitors(std::vector<pid_t>& monitors) {
    std::erase_if(monitors, [](pid_t monitor) { return waitpid(monitor, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
