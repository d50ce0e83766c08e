// The floor of the terminal benchmark: the least a full-screen program can do. It takes the
// terminal raw, writes one 80 x 25 double-line border in a single write, then echoes every
// byte it reads in a single write per read; Escape writes the whole border again. It ends
// when the terminal goes away.
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace {

std::string repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// Home, clear, the 25 rows joined by CR LF (2,467 bytes), then the cursor parked inside
// the border so that the echoed keys land on row 2.
std::string borderFrame() {
    std::string frame = "\x1b[H\x1b[2J";
    frame += "╔" + repeated("═", 78) + "╗";
    for (int row = 2; row <= 24; ++row) frame += "\r\n║" + std::string(78, ' ') + "║";
    frame += "\r\n╚" + repeated("═", 78) + "╝";
    return frame + "\x1b[2;2H";
}

bool writeAll(const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    const std::string frame = borderFrame();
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
