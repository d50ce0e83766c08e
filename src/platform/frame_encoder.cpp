#include "platform/frame_encoder.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/cp437.h"

namespace platform {

namespace {

// The character the terminal shows for a line-drawing letter, from acsc's letter pairs.
char lineDrawingCharacter(char letter, std::string_view acsc) {
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (acsc[i] == letter) return acsc[i + 1];
    return letter;
}

void appendNumber(int number, std::string& out) {
    std::array<char, 12> digits{};
    out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

// What a cell drawn as a blank shows.
const GlyphBytes kBlank{" ", false};

}  // namespace

GlyphBytes::GlyphBytes(std::string_view bytes, bool lineDrawing) : lineDrawing_(lineDrawing) {
    if (bytes.size() > kMostBytes) bytes = "?";
    std::copy(bytes.begin(), bytes.end(), stored_.begin());
    size_ = static_cast<std::uint8_t>(bytes.size());
}

GlyphTable glyphTable(const std::function<bool(char32_t)>& localeShows, std::string_view acsc,
                      const std::function<std::string(char32_t)>& encode) {
    GlyphTable table;
    for (int code = 0; code < 256; ++code) {
        DisplayGlyph glyph = displayGlyph(static_cast<std::uint8_t>(code), localeShows, acsc);
        switch (glyph.kind) {
            case DisplayGlyph::Kind::kGlyph: table[code] = {encode(glyph.character), false}; break;
            case DisplayGlyph::Kind::kLineDrawing:
                table[code] = {std::string(1, lineDrawingCharacter(static_cast<char>(glyph.character), acsc)), true};
                break;
            case DisplayGlyph::Kind::kAscii:
                table[code] = {std::string(1, static_cast<char>(glyph.character)), false};
                break;
        }
    }
    return table;
}

FrameEncoder::FrameEncoder(TerminalCapabilities capabilities, GlyphTable glyphs)
    : capabilities_(std::move(capabilities)), glyphs_(std::move(glyphs)) {
    const std::string& off = capabilities_.lineDrawingOff;
    plainEndsLineDrawing_ = !off.empty() && capabilities_.plain.find(off) != std::string::npos;
    std::array<std::pair<int, int>, 16 * 8 + 1> pairColors{};
    for (const PairDefinition& pair : colorPairs(capabilities_.depth))
        pairColors[pair.pair] = {pair.foreground, pair.background};
    for (int foreground = 0; foreground < 32; ++foreground) {
        for (int background = 0; background < 8; ++background) {
            CellLook look = cellLook(foreground, background, capabilities_.depth);
            Pen pen{-1, -1, look.bold, look.dim, look.blink, look.reverse};
            if (capabilities_.depth != ColorDepth::kNone) {
                pen.foreground = static_cast<std::int8_t>(pairColors[look.pair].first);
                pen.background = static_cast<std::int8_t>(pairColors[look.pair].second);
            }
            pens_[foreground * 8 + background] = pen;
            blanks_[foreground * 8 + background] = look.blank;
        }
    }
}

void FrameEncoder::setSize(int width, int height) {
    width_ = width;
    height_ = height;
    top_ = std::max(0, (height - kRows) / 2);
    left_ = std::max(0, (width - kColumns) / 2);
    row_ = column_ = -1;
}

void FrameEncoder::forget() {
    row_ = column_ = -1;
    pen_.reset();
    lineDrawing_.reset();
    for (auto& line : cleared_) line.reset();
}

// Turning an attribute off takes sgr0, which turns every one off (colours too): then what
// stays is sent again.
void FrameEncoder::setPen(const Pen& pen, std::string& out) {
    if (pen_ == pen) return;
    const TerminalCapabilities& c = capabilities_;
    bool drops = !pen_ || (pen_->bold && !pen.bold) || (pen_->dim && !pen.dim) || (pen_->blink && !pen.blink) ||
                 (pen_->reverse && !pen.reverse) || (pen.foreground < 0 && pen_->foreground >= 0) ||
                 (pen.background < 0 && pen_->background >= 0);
    if (drops) {
        out += c.plain;
        pen_ = Pen{};
        if (plainEndsLineDrawing_)
            lineDrawing_ = false;
        else
            lineDrawing_.reset();
    }
    if (pen.bold && !pen_->bold) out += c.bold;
    if (pen.dim && !pen_->dim) out += c.dim;
    if (pen.blink && !pen_->blink) out += c.blink;
    if (pen.reverse && !pen_->reverse) out += c.reverse;
    if (pen.foreground >= 0 && pen.foreground != pen_->foreground) out += c.foreground[pen.foreground];
    if (pen.background >= 0 && pen.background != pen_->background) out += c.background[pen.background];
    pen_ = pen;
}

void FrameEncoder::setLineDrawing(bool on, std::string& out) {
    if (lineDrawing_ == on) return;
    out += on ? capabilities_.lineDrawingOn : capabilities_.lineDrawingOff;
    lineDrawing_ = on;
}

void FrameEncoder::moveTo(int row, int column, std::string& out) {
    if (row == row_ && column == column_) return;
    if (capabilities_.ansiMoves) {
        out += "\x1b[";
        appendNumber(row + 1, out);
        out += ';';
        appendNumber(column + 1, out);
        out += 'H';
    } else {
        out += capabilities_.moveTo(row, column);
    }
    row_ = row;
    column_ = column;
}

// Writes one cell of the screen at row and column from 0, where it stands on the terminal.
// The terminal's bottom-right cell scrolls the screen on a terminal that wraps at once:
// there automatic margins are turned off around it, or where they cannot be, it is left
// unwritten.
void FrameEncoder::put(int row, int column, const Cell& cell, std::string& out) {
    const TerminalCapabilities& c = capabilities_;
    const int onRow = top_ + row, onColumn = left_ + column;
    if (onRow >= height_ || onColumn >= width_) return;
    bool corner = onRow == height_ - 1 && onColumn == width_ - 1 && c.autoMargins && !c.lateWrap;
    bool marginsOff = corner && !c.autoMarginsOff.empty() && !c.autoMarginsOn.empty();
    if (corner && !marginsOff) return;
    int look = (cell.foreground & 31) * 8 + (cell.background & 7);
    const GlyphBytes& glyph = blanks_[look] ? kBlank : glyphs_[cell.code];
    // A blank shows nothing of its foreground, blink or boldness.
    const Pen& pen = pens_[look];
    if (cleared_[row][column]) {
        bool space = glyph.bytes() == " " && !glyph.lineDrawing();
        if (space && !pen.reverse && pen.background == clearedBackground_) return;
        cleared_[row][column] = false;
    }
    moveTo(onRow, onColumn, out);
    setPen(pens_[look], out);
    setLineDrawing(glyph.lineDrawing(), out);
    if (marginsOff) out += c.autoMarginsOff;
    out += glyph.bytes();
    if (marginsOff) out += c.autoMarginsOn;
    // Past the last column the cursor waits to wrap, or has wrapped: where depends on the
    // terminal, so it is not known.
    if (++column_ >= width_) row_ = column_ = -1;
}

// Where the terminal cannot clear: blanks over every cell in the current pen, but the
// bottom-right one where writing it would scroll.
void FrameEncoder::blankTerminal(std::string& out) {
    bool cornerScrolls = capabilities_.autoMargins && !capabilities_.lateWrap;
    for (int row = 0; row < height_; ++row) {
        moveTo(row, 0, out);
        out += std::string(static_cast<std::size_t>(width_ - (row == height_ - 1 && cornerScrolls ? 1 : 0)), ' ');
        row_ = column_ = -1;
    }
}

std::string FrameEncoder::clearScreen() {
    std::string out;
    bool margin = width_ > kColumns || height_ > kRows;
    setPen(margin ? Pen{} : pens_[7 * 8 + 0], out);
    setLineDrawing(false, out);
    for (auto& line : cleared_) line.set();
    // Without bce the clear shows the terminal's own background, which the screen's black
    // cells are then written over.
    clearedBackground_ = capabilities_.backgroundErase || capabilities_.clear.empty() ? pen_->background : -1;
    if (capabilities_.clear.empty()) {
        blankTerminal(out);
        return out;
    }
    out += capabilities_.clear;
    row_ = column_ = 0;
    return out;
}

std::string FrameEncoder::encode(const Frame& frame) {
    std::string out;
    std::size_t cells = 0;
    for (const CellRun& run : frame.runs) cells += run.cells.size();
    out.reserve(cells * 2 + 16);  // room for most frames without growing
    for (const CellRun& run : frame.runs) {
        for (std::size_t i = 0; i < run.cells.size(); ++i)
            put(run.row - 1, run.column - 1 + static_cast<int>(i), run.cells[i], out);
    }
    int row = std::min(top_ + frame.cursor.row, height_) - 1;
    int column = std::min(left_ + std::min(frame.cursor.column, kColumns), width_) - 1;
    moveTo(row, column, out);
    return out;
}

}  // namespace platform
