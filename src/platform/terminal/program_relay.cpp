#include "platform/terminal/program_relay.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/terminal/terminal_signals.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// A read of a pseudo-terminal gives at most 4,095 bytes, so a bigger buffer is never filled;
// both buffers stay on the stack uninitialised, two pages of it.
constexpr std::size_t kBlock = 4096;
// What a program leaves in its terminal's buffer at its end takes at most this many reads.
constexpr int kFinalBlocks = 16;

class Relay {
public:
    Relay(ProgramJob& job, int wakeFd, const termios& modes) : job_(job), wakeFd_(wakeFd), modes_(modes) {}
    RelayEnd run();

private:
    void makeWaitSet();
    void watch(int fd, std::uint32_t events, int operation);
    int wait(std::array<epoll_event, 4>& ready);
    bool copyOutput(int reads);
    bool readTyped();
    void writeTyped();
    bool handleWake();
    bool takeTyped();
    bool typedLeft() const { return typedFrom_ < typedTo_; }
    void closeProgramSide();

    ProgramJob& job_;
    int wakeFd_;
    const termios& modes_;
    // The four descriptors in one epoll set, made once for the program: poll would register
    // them all anew on every byte.
    UniqueFd waitSet_;
    std::array<char, kBlock> output_;
    // Read from the terminal, not yet taken by the program's terminal: typed_[typedFrom_,
    // typedTo_). Nothing more is read while any is left, so one read's room is enough.
    std::array<char, kBlock> typed_;
    std::size_t typedFrom_ = 0;
    std::size_t typedTo_ = 0;
    bool programSideOpen_ = true;
};

// Copies what the program has written to standard output, a read and a write at a time, at
// most `reads` reads of it; false once nothing on the program's side has its terminal open
// any more.
bool Relay::copyOutput(int reads) {
    for (int read = 0; read < reads;) {
        ssize_t count = ::read(job_.terminal(), output_.data(), output_.size());
        if (count > 0) {
            writeAll(STDOUT_FILENO, output_.data(), static_cast<std::size_t>(count));
            ++read;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        return count < 0 && errno == EAGAIN;
    }
    return true;
}

// Takes in what was typed, into the room after what is still waiting; false when the
// terminal is gone.
bool Relay::readTyped() {
    if (!typedLeft()) typedFrom_ = typedTo_ = 0;
    if (typedTo_ == typed_.size()) return true;
    ssize_t count = read(STDIN_FILENO, typed_.data() + typedTo_, typed_.size() - typedTo_);
    if (count > 0) typedTo_ += static_cast<std::size_t>(count);
    return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

// Passes on what was typed as far as the program's terminal takes it now.
void Relay::writeTyped() {
    ssize_t count = write(job_.terminal(), typed_.data() + typedFrom_, typedTo_ - typedFrom_);
    if (count > 0) typedFrom_ += static_cast<std::size_t>(count);
    if (count < 0 && errno != EAGAIN && errno != EINTR) typedFrom_ = typedTo_;
}

// A resize goes on to the program's terminal; a resume after this program was stopped sets
// the relay's modes again, which the shell that stopped it may have changed. False at a
// hang-up, which ends the relay as a terminal gone does.
bool Relay::handleWake() {
    std::array<char, 64> events{};
    ssize_t count = read(wakeFd_, events.data(), events.size());
    auto end = events.begin() + std::max<ssize_t>(count, 0);
    if (std::find(events.begin(), end, terminal_signals::kResized) != end) {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) job_.resize(size);
    }
    if (std::find(events.begin(), end, terminal_signals::kResumed) != end) tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
    return std::find(events.begin(), end, terminal_signals::kHungUp) == end;
}

// Changes what the epoll set watches `fd` for; where there is no set, wait() asks poll for
// the same from the relay's state.
void Relay::watch(int fd, std::uint32_t events, int operation) {
    if (!waitSet_) return;
    epoll_event watched{};
    watched.events = events;
    watched.data.fd = fd;
    epoll_ctl(waitSet_.get(), operation, fd, &watched);
}

// The four descriptors in one epoll set; none where it cannot be made.
void Relay::makeWaitSet() {
    waitSet_.reset(epoll_create1(EPOLL_CLOEXEC));
    for (int fd : {job_.news(), job_.terminal(), STDIN_FILENO, wakeFd_}) {
        epoll_event watched{};
        watched.events = EPOLLIN;
        watched.data.fd = fd;
        if (waitSet_ && epoll_ctl(waitSet_.get(), EPOLL_CTL_ADD, fd, &watched) != 0) waitSet_.reset();
    }
}

// What was typed goes to the program at once; only what its terminal cannot take yet waits
// for room, and meanwhile nothing more is read from the real terminal.
bool Relay::takeTyped() {
    if (!readTyped()) return false;
    writeTyped();
    if (typedLeft()) {
        watch(STDIN_FILENO, 0, EPOLL_CTL_MOD);
        watch(job_.terminal(), EPOLLIN | EPOLLOUT, EPOLL_CTL_MOD);
    }
    return true;
}

// Nothing on the program's side has its terminal open: its hang-up would be reported on
// every wait from now on.
void Relay::closeProgramSide() {
    programSideOpen_ = false;
    watch(job_.terminal(), 0, EPOLL_CTL_DEL);
}

// Waits for what is ready, in the epoll set, or by poll where none could be made (asking for
// what the epoll set would be watching); fills `ready` as epoll does (poll's bits are epoll's).
int Relay::wait(std::array<epoll_event, 4>& ready) {
    if (waitSet_) return epoll_wait(waitSet_.get(), ready.data(), static_cast<int>(ready.size()), -1);
    const short toProgram = static_cast<short>((programSideOpen_ ? POLLIN : 0) | (typedLeft() ? POLLOUT : 0));
    // A descriptor with nothing asked of it is left out (-1): poll would still report its hang-up.
    std::array<pollfd, 4> fds{{
        {job_.news(), POLLIN, 0},
        {toProgram != 0 ? job_.terminal() : -1, toProgram, 0},
        {typedLeft() ? -1 : STDIN_FILENO, POLLIN, 0},
        {wakeFd_, POLLIN, 0},
    }};
    if (poll(fds.data(), fds.size(), -1) <= 0) return 0;
    int count = 0;
    for (const pollfd& fd : fds) {
        if (fd.fd < 0 || fd.revents == 0) continue;
        ready[static_cast<std::size_t>(count)].data.fd = fd.fd;
        ready[static_cast<std::size_t>(count)].events = static_cast<std::uint32_t>(fd.revents);
        ++count;
    }
    return count;
}

RelayEnd Relay::run() {
    makeWaitSet();
    std::array<epoll_event, 4> ready{};
    for (;;) {
        int count = wait(ready);
        bool news = false;
        for (int i = 0; i < count; ++i) {
            const int fd = ready[static_cast<std::size_t>(i)].data.fd;
            const std::uint32_t events = ready[static_cast<std::size_t>(i)].events;
            if (fd == job_.terminal() && (events & EPOLLOUT)) {
                writeTyped();
                if (!typedLeft()) {
                    watch(job_.terminal(), EPOLLIN, EPOLL_CTL_MOD);
                    watch(STDIN_FILENO, EPOLLIN, EPOLL_CTL_MOD);
                }
            }
            if (fd == job_.terminal() && (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) && !copyOutput(1))
                closeProgramSide();
            if (fd == wakeFd_ && !handleWake()) return {true, {}};
            if (fd == STDIN_FILENO && !takeTyped()) return {true, {}};
            news = news || fd == job_.news();
        }
        if (news) {
            JobNews reported = job_.readNews();
            // What the program left in its terminal's buffer, which holds far less than this; a
            // process of its session writing on meanwhile is not waited for.
            if (programSideOpen_) copyOutput(kFinalBlocks);
            return {false, reported};
        }
    }
}

}  // namespace

termios relayModes(const termios& original) {
    termios modes = original;
    modes.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

RelayEnd relayProgram(ProgramJob& job, int wakeFd, const termios& modes) { return Relay(job, wakeFd, modes).run(); }

}  // namespace platform
