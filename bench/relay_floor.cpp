// The floor of the relay benchmark: the least any relay of a program's terminal does. It
// starts the program named by its arguments on a new pseudo-terminal, in a session of its
// own, takes its own terminal raw and copies bytes both ways, one read and one write each
// time poll says a side is ready, until the program's side is closed. Nothing else: no
// signals, no job control, no monitor.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>

#include "floor_terminal.h"

namespace {

// Copies one read of `from` to `to`; false at the end of `from` or a failed write.
bool copyOnce(int from, int to) {
    std::array<char, 4096> bytes;
    const ssize_t count = ::read(from, bytes.data(), bytes.size());
    if (count <= 0) return false;
    for (ssize_t done = 0; done < count;) {
        const ssize_t written = ::write(to, bytes.data() + done, static_cast<size_t>(count - done));
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    termios original{};
    winsize size{};
    ::tcgetattr(STDIN_FILENO, &original);
    ::ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
    int controlling = -1;
    const pid_t child = ::forkpty(&controlling, nullptr, &original, &size);
    if (child < 0) return 1;
    if (child == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    termios raw = original;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {controlling, POLLIN, 0}}};
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[1].revents != 0 && !copyOnce(controlling, STDOUT_FILENO)) break;
        if (fds[0].revents != 0 && !copyOnce(STDIN_FILENO, controlling)) break;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &original);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
