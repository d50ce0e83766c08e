/*
 * Runs a program on a pseudo-terminal of its own through a monitor process that reports over a
 * socket pair. start opens the terminal, starts the monitor and waits for its first message; only
 * a report of a start yields a job, which keeps the controlling side and our end of the socket.
 * From then on readNews takes in stops and the end, while resume and end send their requests over
 * the same socket.
 */
#include "platform/program_job.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/job_monitor.h"

extern char** environ;

namespace platform {

namespace {

using monitor::kEnded;
using monitor::kEndIt;
using monitor::kGoOn;
using monitor::kNotStarted;
using monitor::kStarted;
using monitor::kStopped;
using monitor::Message;
using monitor::receiveMessage;
using monitor::sendMessage;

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
    // These pointers borrow the strings of `program`, which must stay unchanged while the array is
    // in use.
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
    // The monitor keeps every signal blocked: the caller's handlers never run there, and the
    // terminal's signals and a closed socket do nothing to it.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const pid_t monitor = monitor::startMonitor({program.path.c_str(), program.directory.c_str(), argv.data(), environ,
                                                 programSide.get(), theirs.get(), graceMilliseconds});
    // Saved first, since restoring the signal mask may change errno.
    const int startError = errno;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (monitor < 0) {
        reason = std::strerror(startError);
        return std::nullopt;
    }
    programSide.reset();
    // The socket reports its end only once every copy of the other side is closed; with ours open,
    // a dead monitor could leave the read below waiting.
    theirs.reset();
    // EIO stands as the reason unless a message brings another value.
    Message first{kNotStarted, EIO};
    if (!receiveMessage(ours.get(), first) || first.kind != kStarted) {
        reason = std::strerror(first.value);
        // Reaps the monitor, so that a failed start leaves no zombie; a wait cut short by a signal
        // is repeated.
        while (waitpid(monitor, nullptr, 0) < 0 && errno == EINTR) {}
        return std::nullopt;
    }
    return ProgramJob(std::move(terminal), std::move(ours), monitor, first.value);
}

ProgramJob::~ProgramJob() = default;

JobNews ProgramJob::readNews() {
    Message news{};
    for (;;) {
        // A lost connection counts as an end by SIGHUP, which also lets the loops of end and
        // hangUp finish.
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
        // After a stop the request is sent again, until an end is reported.
        if (!news.stopped) return news.end;
    }
}

ProgramEnd ProgramJob::hangUp() {
    // Closing the controlling side is what hangs up the terminal; no request is sent, and stops
    // are read past until the end.
    terminal_.reset();
    for (;;) {
        JobNews news = readNews();
        if (!news.stopped) return news.end;
    }
}

void ProgramJob::resize(const winsize& size) { ioctl(terminal_.get(), TIOCSWINSZ, &size); }

void reapEndedMonitors(std::vector<pid_t>& monitors) {
    // waitpid gives 0 only for a child still running; a monitor just reaped, or a failed wait
    // (-1), leaves the list.
    std::erase_if(monitors, [](pid_t monitor) { return waitpid(monitor, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
