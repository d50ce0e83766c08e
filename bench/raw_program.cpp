// The program the relay benchmark runs inside a menu and on the terminal itself: with no
// arguments it takes its terminal raw, says "ready" and echoes every byte read until "q";
// with "write N" it takes its terminal raw and writes N MiB of "#" in blocks of 64 KiB.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "floor_terminal.h"

namespace {

void takeRaw() {
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) != 0) return;
    ::cfmakeraw(&modes);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

int echo() {
    const std::string ready = "ready\r\n";
    floor_terminal::writeAll(ready.data(), ready.size());
    char key = 0;
    while (::read(STDIN_FILENO, &key, 1) == 1 && key != 'q') {
        if (!floor_terminal::writeAll(&key, 1)) return 1;
    }
    return 0;
}

int writeMebibytes(long count) {
    const std::string block(64 * 1024, '#');
    for (long i = 0; i < count * 16; ++i)
        if (!floor_terminal::writeAll(block.data(), block.size())) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    takeRaw();
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return writeMebibytes(std::atol(argv[2]));
    return echo();
}
