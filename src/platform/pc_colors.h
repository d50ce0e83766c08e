// PC text colours on a terminal: the ANSI number of each PC colour, the colour pairs a
// terminal gets and how one cell's colour is drawn with them.
#pragma once

#include <vector>

namespace platform {

// What the terminal can show: no colour at all, 8 colours (with at least 64 pairs) or 16 and
// more colours (with at least 129 pairs).
enum class ColorDepth { kNone, kEight, kSixteen };

ColorDepth colorDepthOf(int colors, int pairs, bool noColorRequested);

// The ANSI colour of a PC colour 0 to 15: the red and blue bits change places, the
// brightness bit stays (PC 1 blue is ANSI 4, PC 6 brown is ANSI 3, PC 9 is ANSI 12).
int ansiColor(int pcColor);

// One colour pair to define: its number and its ANSI foreground and background.
struct PairDefinition {
    int pair;
    int foreground;
    int background;
    bool operator==(const PairDefinition&) const = default;
};

// The pairs to define at start. kSixteen: all 16 x 8; kEight: the 8 x 8 base colours, black
// on black excepted (pair 0 is the terminal's own and cannot be set); kNone: none.
std::vector<PairDefinition> colorPairs(ColorDepth depth);

// How one cell is drawn: its pair and attributes.
struct CellLook {
    int pair = 0;
    bool bold = false;
    bool blink = false;
    bool dim = false;
    bool reverse = false;
    bool blank = false;  // draw a blank in place of the character (its colour hides it anyway)
    bool operator==(const CellLook&) const = default;
};

// The look of foreground 0 to 31 (16 and up blink) on background 0 to 7.
CellLook cellLook(int foreground, int background, ColorDepth depth);

}  // namespace platform
