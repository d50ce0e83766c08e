// An xterm-256color-like terminal as data, for the tests and benchmarks of the frame
// encoder: its capability strings and a UTF-8 encoding of glyphs.
#pragma once

#include <string>

#include "platform/frame_encoder.h"

namespace testing_support {

inline std::string csi(const std::string& body) { return "\x1b[" + body; }

inline std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

// Like xterm-256color: 16 colours, ESC ( 0 for line drawing, late wrap, bce.
inline platform::TerminalCapabilities xtermCapabilities() {
    platform::TerminalCapabilities c;
    c.depth = platform::ColorDepth::kSixteen;
    c.moveTo = [](int row, int column) {
        return csi(std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
    };
    // SGR 30 to 37 and 90 to 97, 40 to 47.
    for (int n = 0; n < 16; ++n) c.foreground[n] = csi(std::to_string((n < 8 ? 30 : 90) + n % 8) + "m");
    for (int n = 0; n < 8; ++n) c.background[n] = csi(std::to_string(40 + n) + "m");
    c.plain = "\x1b(B\x1b[m";
    c.bold = csi("1m");
    c.dim = csi("2m");
    c.blink = csi("5m");
    c.reverse = csi("7m");
    c.lineDrawingOn = "\x1b(0";
    c.lineDrawingOff = "\x1b(B";
    c.clear = csi("H") + csi("2J");
    c.autoMarginsOff = csi("?7l");
    c.autoMarginsOn = csi("?7h");
    c.autoMargins = c.lateWrap = c.backgroundErase = true;
    return c;
}

}  // namespace testing_support
