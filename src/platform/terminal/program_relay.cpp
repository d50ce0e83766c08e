#include "platform/terminal/program_relay.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/terminal/terminal_signals.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// Big enough that a program writing flat out costs few system calls a megabyte.
constexpr std::size_t kOutputBlock = 64 * 1024;
constexpr int kFinalBlocks = 16;

class Relay {
public:
    Relay(ProgramJob& job, int wakeFd, const termios& modes) : job_(job), wakeFd_(wakeFd), modes_(modes) {}
    RelayEnd run();

private:
    bool copyOutput(int blocks);
    bool readTyped();
    void writeTyped();
    void handleWake();

    ProgramJob& job_;
    int wakeFd_;
    const termios& modes_;
    std::array<char, kOutputBlock> output_{};
    std::string typed_;  // read from the terminal, not yet taken by the program's terminal
    bool programSideOpen_ = true;
};

// Copies what the program has written to standard output, at most `blocks` blocks of it;
// false once nothing on the program's side has its terminal open any more.
bool Relay::copyOutput(int blocks) {
    for (int block = 0; block < blocks;) {
        ssize_t count = read(job_.terminal(), output_.data(), output_.size());
        if (count > 0) {
            writeAll(STDOUT_FILENO, output_.data(), static_cast<std::size_t>(count));
            ++block;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        return count < 0 && errno == EAGAIN;
    }
    return true;
}

// Takes in what was typed; false when the terminal is gone.
bool Relay::readTyped() {
    std::array<char, 4096> bytes{};
    ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count > 0) typed_.append(bytes.data(), static_cast<std::size_t>(count));
    return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

// Passes on what was typed as far as the program's terminal takes it now.
void Relay::writeTyped() {
    ssize_t count = write(job_.terminal(), typed_.data(), typed_.size());
    if (count > 0) typed_.erase(0, static_cast<std::size_t>(count));
    if (count < 0 && errno != EAGAIN && errno != EINTR) typed_.clear();
}

// A resize goes on to the program's terminal; a resume after this program was stopped sets
// the relay's modes again, which the shell that stopped it may have changed.
void Relay::handleWake() {
    std::array<char, 64> events{};
    ssize_t count = read(wakeFd_, events.data(), events.size());
    auto end = events.begin() + std::max<ssize_t>(count, 0);
    if (std::find(events.begin(), end, terminal_signals::kResized) != end) {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) job_.resize(size);
    }
    if (std::find(events.begin(), end, terminal_signals::kResumed) != end) tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
}

RelayEnd Relay::run() {
    for (;;) {
        std::array<pollfd, 4> fds{{
            {job_.news(), POLLIN, 0},
            {job_.terminal(), static_cast<short>(programSideOpen_ ? POLLIN : 0), 0},
            {STDIN_FILENO, static_cast<short>(typed_.empty() ? POLLIN : 0), 0},
            {wakeFd_, POLLIN, 0},
        }};
        if (!typed_.empty()) fds[1].events |= POLLOUT;
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) programSideOpen_ = copyOutput(1);
        if (fds[1].revents & POLLOUT) writeTyped();
        if (fds[3].revents & POLLIN) handleWake();
        if ((fds[2].revents & (POLLIN | POLLHUP | POLLERR)) && !readTyped()) return {true, {}};
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            JobNews news = job_.readNews();
            // What the program left in its terminal's buffer, which holds far less than this; a
            // process of its session writing on meanwhile is not waited for.
            if (programSideOpen_) copyOutput(kFinalBlocks);
            return {false, news};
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
