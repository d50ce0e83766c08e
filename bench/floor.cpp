// The floor of the terminal benchmark: the least a full-screen program can do. It takes the
// terminal raw, writes one 80 x 25 double-line border in a single write, then echoes every
// byte it reads in a single write per read; Escape writes the whole border again. It ends
// when the terminal goes away.
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "floor_terminal.h"

namespace {

using floor_terminal::writeAll;

// The border, then the cursor parked inside it so that the echoed keys land on row 2.
std::string echoFrame() { return floor_terminal::borderFrame() + "\x1b[2;2H"; }

}  // namespace

int main() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    const std::string frame = echoFrame();
    writeAll(frame.data(), frame.size());
    char buffer[256];
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        bool escape = std::string_view(buffer, static_cast<size_t>(n)).find('\x1b') != std::string_view::npos;
        bool ok = escape ? writeAll(frame.data(), frame.size()) : writeAll(buffer, static_cast<size_t>(n));
        if (!ok) break;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}
