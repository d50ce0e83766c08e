#include "platform/pc_colors.h"

namespace platform {

namespace {
constexpr int kWhiteOnBlack = 7 * 8;  // the 8-colour pair that stands in for black on black

int sixteenPair(int foreground, int background) { return 1 + foreground * 8 + background; }
}  // namespace

ColorDepth colorDepthOf(int colors, int pairs, bool noColorRequested) {
    if (noColorRequested) return ColorDepth::kNone;
    if (colors >= 16 && pairs > 16 * 8) return ColorDepth::kSixteen;
    if (colors >= 8 && pairs >= 8 * 8) return ColorDepth::kEight;
    return ColorDepth::kNone;
}

int ansiColor(int pcColor) {
    int red = (pcColor >> 2) & 1, blue = pcColor & 1;
    return (pcColor & 0b1010) | (blue << 2) | red;
}

std::vector<PairDefinition> colorPairs(ColorDepth depth) {
    std::vector<PairDefinition> pairs;
    if (depth == ColorDepth::kSixteen) {
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg) pairs.push_back({sixteenPair(fg, bg), ansiColor(fg), ansiColor(bg)});
    } else if (depth == ColorDepth::kEight) {
        for (int fg = 0; fg < 8; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                if (fg * 8 + bg != 0) pairs.push_back({fg * 8 + bg, ansiColor(fg), ansiColor(bg)});
    }
    return pairs;
}

CellLook cellLook(int foreground, int background, ColorDepth depth) {
    CellLook look;
    look.blink = foreground >= 16;
    int fg = foreground & 15, bg = background & 7;
    bool bright = fg >= 8;
    switch (depth) {
        case ColorDepth::kSixteen: look.pair = sixteenPair(fg, bg); break;
        case ColorDepth::kEight:
            look.bold = bright;
            look.pair = (fg & 7) * 8 + bg;
            if (look.pair == 0) {
                // Black on black has no pair of its own: a blank in white on black looks the
                // same, and dark grey on black is drawn as dim white.
                look.pair = kWhiteOnBlack;
                look.bold = false;
                look.dim = bright;
                look.blank = !bright;
            }
            break;
        case ColorDepth::kNone:
            look.bold = bright;
            look.reverse = bg != 0;
            look.blank = (fg & 7) == bg && !bright;
            break;
    }
    return look;
}

}  // namespace platform
