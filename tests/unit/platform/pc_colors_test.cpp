// PC colours on 16-colour, 8-colour and colourless terminals.
#include "platform/pc_colors.h"
#include <gtest/gtest.h>

#include <set>

namespace {

using platform::CellLook;
using platform::ColorDepth;

TEST(PcColors, AnsiNumbersSwapRedAndBlue) {
    // Bits 0 and 2 of the number change places while green and brightness stay: 1 becomes 4, and
    // 14 (binary 1110) becomes 11 (1011).
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::ansiColor(pc), ansi[pc]) << pc;
}

TEST(PcColors, DepthFromColoursPairsAndNoColor) {
    EXPECT_EQ(platform::colorDepthOf(256, 65536, false), ColorDepth::kSixteen);
    EXPECT_EQ(platform::colorDepthOf(16, 256, false), ColorDepth::kSixteen);
    // Enough colours are not enough: sixteen also needs room for its 128 pairs, numbered from 1,
    // so 64 pairs bring the depth down to eight.
    EXPECT_EQ(platform::colorDepthOf(16, 64, false), ColorDepth::kEight);
    EXPECT_EQ(platform::colorDepthOf(8, 64, false), ColorDepth::kEight);
    EXPECT_EQ(platform::colorDepthOf(2, 0, false), ColorDepth::kNone);
    EXPECT_EQ(platform::colorDepthOf(-1, -1, false), ColorDepth::kNone);
    // The last argument overrules whatever the terminal can do.
    EXPECT_EQ(platform::colorDepthOf(256, 65536, true), ColorDepth::kNone);
}

// Every pair defined once, within the terminal's pairs, and every cell's pair defined with
// the cell's colours.
TEST(PcColors, EveryCellHasAPairWithItsColours) {
    struct Depth {
        ColorDepth depth;
        std::size_t pairs;
        int available;
    };
    // Sixteen foregrounds on eight backgrounds make 128 pairs. Eight on eight would make 64, but
    // pair 0 is kept by curses for the default colours, so 63 are left and black on black goes
    // without.
    for (auto [depth, count, available] : {Depth{ColorDepth::kSixteen, 128, 129}, Depth{ColorDepth::kEight, 63, 64}}) {
        auto pairs = platform::colorPairs(depth);
        EXPECT_EQ(pairs.size(), count);
        std::set<int> numbers;
        for (const auto& p : pairs) {
            EXPECT_TRUE(numbers.insert(p.pair).second) << p.pair;
            EXPECT_GT(p.pair, 0);
            EXPECT_LT(p.pair, available);
        }
        // A foreground holds the colour in its low four bits and blinking in bit 16, hence 32
        // values; a background has only eight.
        for (int fg = 0; fg < 32; ++fg) {
            for (int bg = 0; bg < 8; ++bg) {
                CellLook look = platform::cellLook(fg, bg, depth);
                auto it = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.pair == look.pair; });
                ASSERT_NE(it, pairs.end()) << fg << " on " << bg;
                EXPECT_EQ(look.blink, fg >= 16);
                if (look.blank || look.dim) continue;  // black on black, drawn another way
                // With eight colours the bright bit is dropped from the colour and shown as bold:
                // 14 is drawn as 6 in bold. Blinking is dropped at both depths, so 20 is looked up
                // as 4.
                int shown = depth == ColorDepth::kSixteen ? fg & 15 : fg & 7;
                EXPECT_EQ(it->foreground, platform::ansiColor(shown)) << fg << " on " << bg;
                EXPECT_EQ(it->background, platform::ansiColor(bg)) << fg << " on " << bg;
                EXPECT_EQ(look.bold, depth == ColorDepth::kEight && (fg & 8) != 0) << fg << " on " << bg;
            }
        }
    }
}

TEST(PcColors, CellsOfTheScreens) {
    struct Case {
        int fg, bg;
        ColorDepth depth;
        CellLook look;
    };
    // On black, the pair is 1 + 8 times the foreground at sixteen colours, so 14 gives 113, and 8
    // times its low three bits at eight, so 14 gives 48. Colours 0 and 8 would both come to pair 0
    // there, so they borrow pair 56, white on black, and are told apart by blank and dim. Without
    // colour the pair keeps its default and only the attributes differ.
    const std::vector<Case> cases = {
        {1, 0, ColorDepth::kSixteen, {.pair = 1 + 8}},                      // border: blue on black
        {14, 0, ColorDepth::kSixteen, {.pair = 1 + 14 * 8}},                // [ESC]: yellow
        {20, 0, ColorDepth::kSixteen, {.pair = 1 + 4 * 8, .blink = true}},  // blinking red
        {14, 0, ColorDepth::kEight, {.pair = 6 * 8, .bold = true}},         // yellow is bold brown
        {0, 0, ColorDepth::kEight, {.pair = 7 * 8, .blank = true}},
        {8, 0, ColorDepth::kEight, {.pair = 7 * 8, .dim = true}},
        {14, 0, ColorDepth::kNone, {.bold = true}},
        {0, 7, ColorDepth::kNone, {.reverse = true}},
        {20, 0, ColorDepth::kNone, {.blink = true}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::cellLook(c.fg, c.bg, c.depth), c.look) << c.fg << " on " << c.bg;
}

}  // namespace
