// The floor of the main menu program's benchmark: the least a menu that starts programs can
// do. It takes the terminal raw and writes one 80 x 25 border in a single write; on "t" it
// gives the terminal back, starts /bin/true and waits for it, takes the terminal raw again
// and writes the border again. It ends when the terminal goes away.
// Built with LAUNCH_FLOOR_TERMINAL_SET_UP, it first does what any program must that draws in
// the locale's characters on whatever terminal it finds: it sets the locale and reads the
// terminal's terminfo entry.
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#ifdef LAUNCH_FLOOR_TERMINAL_SET_UP
#include <term.h>

#include <clocale>
#endif

#include "floor_terminal.h"

extern char** environ;

namespace {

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
#ifdef LAUNCH_FLOOR_TERMINAL_SET_UP
    std::setlocale(LC_ALL, "");
    int status = 0;
    setupterm(nullptr, STDOUT_FILENO, &status);
#endif
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const std::string frame = floor_terminal::borderFrame();
    floor_terminal::writeAll(frame.data(), frame.size());
    char key = 0;
    while (::read(STDIN_FILENO, &key, 1) == 1) {
        if (key != 't') continue;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        runTrue();
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        if (!floor_terminal::writeAll(frame.data(), frame.size())) break;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}
