// The floor of the main menu program's benchmark: the least a menu that starts programs can
// do. It takes the terminal raw and writes one 80 x 25 border in a single write; on "t" it
// gives the terminal back, starts /bin/true and waits for it, takes the terminal raw again
// and writes the border again. It ends when the terminal goes away.
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace {

std::string repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

std::string borderFrame() {
    std::string frame = "\x1b[H\x1b[2J";
    frame += "╔" + repeated("═", 78) + "╗";
    for (int row = 2; row <= 24; ++row) frame += "\r\n║" + std::string(78, ' ') + "║";
    return frame + "\r\n╚" + repeated("═", 78) + "╝";
}

bool writeAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void runTrue() {
    char name[] = "true";
    char* const argv[] = {name, nullptr};
    pid_t child = ::fork();
    if (child == 0) {
        ::execve("/bin/true", argv, environ);
        ::_exit(127);
    }
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
}

}  // namespace

int main() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const std::string frame = borderFrame();
    writeAll(frame);
    char key = 0;
    while (::read(STDIN_FILENO, &key, 1) == 1) {
        if (key != 't') continue;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        runTrue();
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        if (!writeAll(frame)) break;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}
