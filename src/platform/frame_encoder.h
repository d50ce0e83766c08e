// The bytes that bring a terminal from what it shows to a new frame: cursor moves only where
// the terminal's cursor is not already there, attribute changes only where they change, and
// the glyphs. The terminal's capabilities come in as data, so this knows no terminal library.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frame_diff.h"
#include "platform/pc_colors.h"

namespace platform {

// What terminfo tells of a terminal, with the colour strings already made for each colour.
// An empty string is a capability the terminal lacks.
struct TerminalCapabilities {
    ColorDepth depth = ColorDepth::kNone;
    std::function<std::string(int row, int column)> moveTo;  // cup, row and column from 0
    // cup is the ANSI form, ESC [ row ; column H from 1, which nearly every terminal has: the
    // moves are then written without moveTo, which would cost a string and a call each.
    bool ansiMoves = false;
    std::array<std::string, 16> foreground;  // setaf 0 to 15 (ANSI numbers)
    std::array<std::string, 8> background;   // setab 0 to 7
    std::string plain;                       // sgr0
    std::string bold, dim, blink, reverse;
    std::string lineDrawingOn, lineDrawingOff;  // smacs, rmacs
    std::string clear;
    std::string autoMarginsOff, autoMarginsOn;  // rmam, smam
    bool autoMargins = false;                   // am: writing the last column wraps
    bool lateWrap = false;                      // xenl: ... only when the next character comes
    bool backgroundErase = false;               // bce: clearing uses the current background
};

// What is sent for one CP437 code: its bytes, and whether in the line-drawing set. The bytes
// are held in place, so the table of 256 is 2 KiB with no allocation: one character fits in
// the encoding of any locale the C library has (at most 4 bytes, in UTF-8 and GB18030).
class GlyphBytes {
public:
    static constexpr std::size_t kMostBytes = 6;
    GlyphBytes() = default;
    // A character whose encoding does not fit is sent as "?".
    GlyphBytes(std::string_view bytes, bool lineDrawing);
    std::string_view bytes() const { return {stored_.data(), size_}; }
    bool lineDrawing() const { return lineDrawing_; }

private:
    std::array<char, kMostBytes> stored_{};
    std::uint8_t size_ = 0;
    bool lineDrawing_ = false;
};
using GlyphTable = std::array<GlyphBytes, 256>;

// The bytes of displayGlyph's choice for every code: a glyph in the locale's encoding
// (`encode`), a line-drawing letter as the terminal's `acsc` maps it, an ASCII stand-in.
GlyphTable glyphTable(const std::function<bool(char32_t)>& localeShows, std::string_view acsc,
                      const std::function<std::string(char32_t)>& encode);

class FrameEncoder {
public:
    FrameEncoder(TerminalCapabilities capabilities, GlyphTable glyphs);

    // The terminal's size, whose bottom-right cell may scroll when written. A larger terminal
    // shows the screen in its middle; one of 24 rows shows rows 1 to 24. What does not fit is
    // left out.
    void setSize(int width, int height);
    // Forgets where the cursor is and which attributes are on (another program, or the
    // program's own leave sequence, has used the terminal).
    void forget();
    // Clears the whole terminal: to black where the screen fills it, else to the terminal's
    // own colours, which the margin around the screen keeps. Until they are written, blanks
    // of the clear's colour need not be sent.
    std::string clearScreen();
    // The runs of `frame`, then the cursor placed where the frame has it. Leaves the
    // attributes as the last cell needed them: the next frame starts from there.
    std::string encode(const Frame& frame);

private:
    // The attributes of the terminal's pen; colours are ANSI numbers, -1 the default. Small,
    // since the encoder holds one for each of the 256 colour pairs.
    struct Pen {
        std::int8_t foreground = -1;
        std::int8_t background = -1;
        bool bold = false, dim = false, blink = false, reverse = false;
        bool operator==(const Pen&) const = default;
    };

    void setPen(const Pen& pen, std::string& out);
    void setLineDrawing(bool on, std::string& out);
    void moveTo(int row, int column, std::string& out);
    void put(int row, int column, const Cell& cell, std::string& out);
    void blankTerminal(std::string& out);

    TerminalCapabilities capabilities_;
    GlyphTable glyphs_;
    std::array<Pen, 32 * 8> pens_{};     // by foreground * 8 + background
    std::array<bool, 32 * 8> blanks_{};  // cells drawn as a blank, by the same index
    bool plainEndsLineDrawing_ = false;  // sgr0 holds rmacs
    int width_ = kColumns;
    int height_ = kRows;
    int top_ = 0, left_ = 0;      // where the screen's row 1, column 1 stand
    int row_ = -1, column_ = -1;  // the terminal's cursor; -1 when not known
    std::optional<Pen> pen_;      // nothing when not known
    std::optional<bool> lineDrawing_;
    std::array<std::bitset<kColumns>, kRows> cleared_{};  // showing the clear's blank
    int clearedBackground_ = -1;                          // the clear's background
};

}  // namespace platform
