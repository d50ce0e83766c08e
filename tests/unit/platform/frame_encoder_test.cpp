// The terminal's bytes for a frame: exact bytes where they matter (a typed character, a
// colour change, a move, line drawing, the bottom-right cell), and random frames replayed
// through a small VT model that must end up showing what the text screen holds.
#include "platform/frame_encoder.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/xterm_terminal.h"
#include "vt_model.h"

namespace {

using platform::Cell;
using platform::ColorDepth;
using platform::Frame;
using platform::FrameDiff;
using platform::FrameEncoder;
using platform::TerminalCapabilities;
using platform::TextScreen;

using testing_support::csi;
using testing_support::ModelCell;
using testing_support::pcColor;
using testing_support::utf8;

TerminalCapabilities sixteenColours() { return testing_support::xtermCapabilities(); }

// An older 8-colour terminal: SO and SI for line drawing, sgr0 ending with SI, wrapping at
// once at the last column, no bce; with or without rmam and smam.
TerminalCapabilities eightColours(bool marginsSwitch) {
    TerminalCapabilities c = sixteenColours();
    c.depth = ColorDepth::kEight;
    // With no bright foreground left to send, brightness has to be shown by bold or dim, which
    // expectEightColourCell checks.
    for (int n = 8; n < 16; ++n) c.foreground[n].clear();
    // The reset ends in SI, so it leaves the line-drawing set as well as dropping the colours.
    c.plain = "\x1b[m\x0f";
    c.lineDrawingOn = "\x0e";
    c.lineDrawingOff = "\x0f";
    c.lateWrap = c.backgroundErase = false;
    // Empty strings stand for a terminal that cannot switch its margins; the encoder then leaves
    // the corner cell unwritten.
    if (!marginsSwitch) c.autoMarginsOff = c.autoMarginsOn = "";
    return c;
}

// Pairs in the form of terminfo's acsc: the VT100 name of a glyph, then the byte to send for it.
// Each glyph is its own byte here, so a horizontal line goes out as q.
constexpr std::string_view kVt100Acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// Every character counts as encodable, so a box-drawing glyph is sent as UTF-8 and the
// line-drawing set is not needed.
platform::GlyphTable utf8Glyphs() {
    return platform::glyphTable([](char32_t) { return true; }, kVt100Acsc, utf8);
}
// Only characters below 0x80 count as encodable, which pushes box drawing into the set described
// by kVt100Acsc.
platform::GlyphTable asciiGlyphs() {
    return platform::glyphTable([](char32_t c) { return c < 0x80; }, kVt100Acsc, utf8);
}

// A cell as the clear left it: a blank, whose foreground cannot be seen.
bool cleared(const ModelCell& shown) { return shown.foreground == -1 && !shown.lineDrawing; }

// What a 16-colour UTF-8 terminal must show for a cell.
void expectSixteenColourCell(const ModelCell& shown, const Cell& cell, int row, int column) {
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
    EXPECT_EQ(shown.character, platform::cp437Glyph(cell.code));
    // Checked even for cleared cells. A default background, -1, comes out of pcColor() as 15,
    // which no background from 0 to 7 equals, so a cell left in the terminal's own colours fails
    // here.
    EXPECT_EQ(pcColor(shown.background), cell.background);
    if (cleared(shown) && shown.character == U' ') return;
    EXPECT_FALSE(shown.lineDrawing);
    // Foregrounds 16 to 31 are the colours 0 to 15 blinking: 30 is yellow, 14, with blink.
    EXPECT_EQ(pcColor(shown.foreground), cell.foreground & 15);
    EXPECT_EQ(pcColor(shown.background), cell.background);
    EXPECT_EQ(shown.blink, cell.foreground >= 16);
    EXPECT_FALSE(shown.bold || shown.dim || shown.reverse);
}

// What an 8-colour ASCII terminal must show: bright colours in bold, black on black as a
// white blank, dark grey on black as dim white, box drawing in the line-drawing set.
void expectEightColourCell(const ModelCell& shown, const Cell& cell, int row, int column) {
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
    // The low three bits are the hue and the bit worth 8 is brightness: 14 splits into 6, brown,
    // and bright.
    int foreground = cell.foreground & 7;
    // Black on black covers both foreground 0 and foreground 8 on background 0; only the plain one
    // is blank, as the bright one is dark grey and has to stay visible.
    bool bright = (cell.foreground & 8) != 0, blackOnBlack = foreground == 0 && cell.background == 0;
    auto glyph = platform::displayGlyph(
        cell.code, [](char32_t c) { return c < 0x80; }, kVt100Acsc);
    bool blank = blackOnBlack && !bright;
    // For plain black on black the character code does not matter: a space is expected whatever
    // the cell holds.
    EXPECT_EQ(shown.character, blank ? U' ' : glyph.character);
    EXPECT_EQ(shown.lineDrawing, !blank && glyph.kind == platform::DisplayGlyph::Kind::kLineDrawing);
    EXPECT_EQ(pcColor(shown.background), cell.background);
    if (cleared(shown) && shown.character == U' ') return;
    EXPECT_EQ(pcColor(shown.foreground), blackOnBlack ? 7 : foreground);
    EXPECT_EQ(pcColor(shown.background), cell.background);
    // Bold and dim exclude each other: a bright colour is bold, except dark grey on black, which
    // is white made dim.
    EXPECT_EQ(shown.bold, bright && !blackOnBlack);
    EXPECT_EQ(shown.dim, bright && blackOnBlack);
    EXPECT_EQ(shown.blink, cell.foreground >= 16);
}

// The bytes of the frame after `change`, on a screen sent whole and then sent again after
// "a" was typed in yellow on black at row 6, column 20, the cursor after it.
template <typename Change>
std::string frameAfterTyping(FrameEncoder& encoder, Change change) {
    TextScreen screen;
    FrameDiff diff;
    // These bytes are dropped, but encoding them moves the encoder's record of the cursor and
    // colours on, so the last call returns only what `change` costs.
    encoder.encode(*diff.next(screen));
    screen.setColor(14, 0);
    screen.locate(6, 20);
    screen.setCursorVisible(true);
    // Leaves the cursor at row 6, column 21, where each change starts from.
    screen.write("a");
    encoder.encode(*diff.next(screen));
    change(screen);
    return encoder.encode(*diff.next(screen));
}

TEST(GlyphBytes, EveryLocalesCharacterIsKeptAndWhatCannotBeOneIsAQuestionMark) {
    for (std::string_view bytes : {"A", "\xe2\x95\x94", "\xf0\x9f\x98\x80", "\x81\x30\x81\x30"})
        EXPECT_EQ(platform::GlyphBytes(bytes, false).bytes(), bytes);
    EXPECT_EQ(platform::GlyphBytes("\x1b$B\x30\x21\x1b(B", false).bytes(), "?");
    EXPECT_TRUE(platform::GlyphBytes("q", true).lineDrawing());
}

TEST(FrameEncoder, SecondFrameSendsOnlyWhatChanged) {
    struct Case {
        const char* what;
        void (*change)(TextScreen&);
        std::string bytes;
    };
    const Case cases[] = {
        {"a typed character after the last one", [](TextScreen& s) { s.write("b"); }, "b"},
        {"nothing changed", [](TextScreen&) {}, ""},
        {"a colour change",
         [](TextScreen& s) {
             // Red is 4 and blue 1 on the PC but 1 and 4 in ANSI, hence 31 for the foreground and
             // 44 for the background.
             s.setColor(4, 1);
             s.write("b");
         },
         csi("31m") + csi("44m") + "b"},
        {"blink off: sgr0, then what stays",
         [](TextScreen& s) {
             // 30 is the yellow already in force plus blink, so going there costs one attribute.
             // Taking blink off needs a full reset, which loses the colours too, so both are sent
             // again before the "c".
             s.setColor(30, 0);
             s.write("b");
             s.setColor(14, 0);
             s.write("c");
         },
         csi("5m") + "b\x1b(B\x1b[m" + csi("93m") + csi("40m") + "c"},
        {"a write elsewhere, then back to the cursor",
         [](TextScreen& s) {
             // The screen's cursor ends where it began, but the terminal's was moved to draw the
             // "x" and must be brought back.
             s.locate(10, 5);
             s.write("x");
             s.locate(6, 21);
         },
         csi("10;5H") + "x" + csi("6;21H")},
        {"the cursor moved alone", [](TextScreen& s) { s.locate(7, 1); }, csi("7;1H")},
        {"a box-drawing glyph in UTF-8",
         [](TextScreen& s) {
             // The literal is split because a hex escape takes every hex digit after it and would
             // swallow the "b".
             s.write(
                 "\xCD"
                 "b");
         },
         "\xE2\x95\x90"
         "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh encoder for each case, so colours and cursor left by one do not shorten the
        // bytes of the next.
        FrameEncoder encoder(sixteenColours(), utf8Glyphs());
        EXPECT_EQ(frameAfterTyping(encoder, c.change), c.bytes);
    }
}

TEST(FrameEncoder, LineDrawingSetIsEnteredAndLeftOnAnAsciiTerminal) {
    FrameEncoder encoder(eightColours(true), asciiGlyphs());
    std::string bytes = frameAfterTyping(encoder, [](TextScreen& s) {
        // Two line-drawing cells in a row share one switch into the set, and the switch back comes
        // before the first ordinary character.
        s.write(
            "\xCD\xCD"
            "b");
    });
    EXPECT_EQ(bytes,
              "\x0eqq\x0f"
              "b");
}

TEST(FrameEncoder, BrightColourOnEightColoursIsBold) {
    FrameEncoder encoder(eightColours(true), asciiGlyphs());
    // The title is yellow (bright brown): bold on; going to plain brown drops it.
    std::string bytes = frameAfterTyping(encoder, [](TextScreen& s) {
        // Bold cannot be taken off by itself here, so the reset comes first and both colours
        // follow it; PC brown, 6, is ANSI 3, hence 33.
        s.setColor(6, 0);
        s.write("b");
    });
    EXPECT_EQ(bytes, "\x1b[m\x0f" + csi("33m") + csi("40m") + "b");
}

TEST(FrameEncoder, BottomRightCellNeverScrolls) {
    struct Case {
        const char* what;
        TerminalCapabilities capabilities;
        std::string bytes;
    };
    // setSize() is not called, and the encoder then treats row 25, column 80 as the terminal's
    // last cell.
    const Case cases[] = {
        {"late wrap: written as it is", sixteenColours(), csi("25;80H") + "Z" + csi("6;21H")},
        {"auto margins switched off around it", eightColours(true),
         csi("25;80H") + csi("?7l") + "Z" + csi("?7h") + csi("6;21H")},
        {"no switch: left unwritten", eightColours(false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameEncoder encoder(c.capabilities, asciiGlyphs());
        std::string bytes = frameAfterTyping(encoder, [](TextScreen& s) {
            // The same colours as the "a" before it, so no colour bytes get into the expected
            // strings.
            s.setColor(14, 0);
            s.locate(25, 80);
            s.write("Z");
            // Puts the cursor back where it was, so when the corner is left unwritten there is
            // nothing at all to send.
            s.locate(6, 21);
        });
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(FrameEncoder, ClearsInBlackWhereTheScreenFillsTheTerminalElseInItsOwnColours) {
    const std::string black = "\x1b(B\x1b[m" + csi("37m") + csi("40m") + csi("H") + csi("2J");
    // At these sizes the screen leaves no margin, so the clear can paint everything in white on
    // black.
    for (auto [width, height] : {std::pair{80, 25}, std::pair{80, 24}}) {
        FrameEncoder encoder(sixteenColours(), utf8Glyphs());
        encoder.setSize(width, height);
        EXPECT_EQ(encoder.clearScreen(), black) << width << " x " << height;
    }
    // One column or one row more is enough to leave a margin, and the colours are then left at the
    // reset.
    for (auto [width, height] : {std::pair{81, 25}, std::pair{80, 26}, std::pair{132, 50}}) {
        FrameEncoder encoder(sixteenColours(), utf8Glyphs());
        encoder.setSize(width, height);
        EXPECT_EQ(encoder.clearScreen(), "\x1b(B\x1b[m" + csi("H") + csi("2J")) << width << " x " << height;
    }
    // A terminal that cannot clear is written over with blanks, its last cell excepted.
    TerminalCapabilities noClear = eightColours(false);
    // Without a clear sequence the encoder has to fall back on blanks.
    noClear.clear.clear();
    FrameEncoder encoder(noClear, asciiGlyphs());
    encoder.setSize(82, 3);
    std::string expected = "\x1b[m\x0f";
    for (int row = 1; row <= 3; ++row)
        expected += csi(std::to_string(row) + ";1H") + std::string(row < 3 ? 82 : 81, ' ');
    EXPECT_EQ(encoder.clearScreen(), expected);
}

// Random frames, replayed through the model terminal, which must then show the text
// screen cell for cell and have its cursor where the screen's is.
// On a terminal of another size the screen stands at (top, left), rows past the terminal's
// last are left out, and the margin keeps the terminal's own colours.
struct TerminalSize {
    // Where the screen's first cell should stand, from 0. The encoder is told only the width and
    // height, so top and left are expectations: 30 rows leave 5 spare and give top 2, 101 columns
    // leave 21 and give left 10.
    int width = 80, height = 25, top = 0, left = 0;
};

void replayRandomFrames(TerminalCapabilities capabilities, const platform::GlyphTable& glyphs,
                        void (*expectCell)(const ModelCell&, const Cell&, int, int), bool cornerWritten,
                        TerminalSize size = {}) {
    std::mt19937 random(7);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    testing_support::VtModel vt(size.width, size.height, capabilities);
    FrameEncoder encoder(std::move(capabilities), glyphs);
    encoder.setSize(size.width, size.height);
    TextScreen screen;
    FrameDiff diff;
    vt.feed(encoder.clearScreen());
    for (int frame = 0; frame < 300; ++frame) {
        for (int writes = below(6); writes >= 0; --writes) {
            screen.setColor(below(32), below(8));
            screen.locate(1 + below(25), 1 + below(80));
            std::string codes;
            for (int n = below(frame % 50 == 0 ? 400 : 12); n >= 0; --n) codes += static_cast<char>(below(256));
            screen.write(codes);
        }
        screen.locate(1 + below(25), 1 + below(80));
        screen.setCursorVisible(below(2) == 0);
        if (below(40) == 0) {
            diff.invalidate();
            encoder.forget();
            vt.feed(encoder.clearScreen());
        }
        vt.feed(encoder.encode(*diff.next(screen)));
        ASSERT_EQ(vt.faults(), std::vector<std::string>{}) << "frame " << frame;
        ASSERT_FALSE(vt.scrolled()) << "frame " << frame;
        for (int row = 0; row < size.height; ++row)
            for (int column = 0; column < size.width; ++column) {
                int screenRow = row - size.top, screenColumn = column - size.left;
                if (screenRow < 0 || screenRow >= 25 || screenColumn < 0 || screenColumn >= 80) {
                    EXPECT_EQ(vt.at(row, column).character, U' ') << row << "," << column;
                    EXPECT_EQ(vt.at(row, column).background, -1) << "margin " << row << "," << column;
                    continue;
                }
                if (!cornerWritten && row == size.height - 1 && column == size.width - 1) continue;
                expectCell(vt.at(row, column), screen.at(screenRow + 1, screenColumn + 1), screenRow + 1,
                           screenColumn + 1);
            }
        ASSERT_FALSE(testing::Test::HasFailure()) << "frame " << frame;
        EXPECT_EQ(vt.row(), std::min(size.top + screen.cursor().row, size.height) - 1);
        EXPECT_EQ(vt.column(), size.left + std::min(screen.cursor().column, 80) - 1);
    }
}

TEST(FrameEncoder, RandomFramesShowTheScreenOnSixteenColours) {
    replayRandomFrames(sixteenColours(), utf8Glyphs(), expectSixteenColourCell, true);
}

TEST(FrameEncoder, RandomFramesShowRowsOneToTwentyFourOnTwentyFourRows) {
    replayRandomFrames(sixteenColours(), utf8Glyphs(), expectSixteenColourCell, true, {80, 24, 0, 0});
    replayRandomFrames(eightColours(true), asciiGlyphs(), expectEightColourCell, true, {80, 24, 0, 0});
    // The terminal's last cell is now column 80 of the screen's row 24, and that is the one left
    // out.
    replayRandomFrames(eightColours(false), asciiGlyphs(), expectEightColourCell, false, {80, 24, 0, 0});
}

TEST(FrameEncoder, RandomFramesShowTheScreenCentredOnALargerTerminal) {
    replayRandomFrames(sixteenColours(), utf8Glyphs(), expectSixteenColourCell, true, {101, 30, 2, 10});
    // One spare row and column put the terminal's corner outside the screen, so the screen's own
    // last cell can be written even without a margin switch. Half of one spare cell rounds down,
    // hence top and left 0.
    replayRandomFrames(eightColours(false), asciiGlyphs(), expectEightColourCell, true, {81, 26, 0, 0});
}

// Where cup is the ANSI form the encoder writes the moves itself; the terminal's own
// function is never called (an empty one would throw).
TEST(FrameEncoder, RandomFramesShowTheScreenWithMovesWrittenInTheAnsiForm) {
    TerminalCapabilities ansi = sixteenColours();
    ansi.ansiMoves = true;
    ansi.moveTo = nullptr;
    replayRandomFrames(ansi, utf8Glyphs(), expectSixteenColourCell, true);
    replayRandomFrames(ansi, utf8Glyphs(), expectSixteenColourCell, true, {101, 30, 2, 10});
}

TEST(FrameEncoder, RandomFramesShowTheScreenOnEightColours) {
    replayRandomFrames(eightColours(true), asciiGlyphs(), expectEightColourCell, true);
    replayRandomFrames(eightColours(false), asciiGlyphs(), expectEightColourCell, false);
}

}  // namespace
