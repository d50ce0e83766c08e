// What the two floor programs of the benchmarks share: their one frame, an 80 x 25
// double-line border written in a single write, and the write itself.
#pragma once

#include <unistd.h>

#include <string>

namespace floor_terminal {

inline std::string repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// Home, clear and the 25 rows joined by CR LF: 2,467 bytes.
inline std::string borderFrame() {
    std::string frame = "\x1b[H\x1b[2J";
    frame += "╔" + repeated("═", 78) + "╗";
    for (int row = 2; row <= 24; ++row) frame += "\r\n║" + std::string(78, ' ') + "║";
    return frame + "\r\n╚" + repeated("═", 78) + "╝";
}

// Writes every byte to standard output; false at the first failing or empty write.
inline bool writeAll(const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace floor_terminal
