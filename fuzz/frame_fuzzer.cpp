// Fuzz target: the frame diff and the frame encoder, from any screen to any next screen.
// The fuzzer writes whatever codes in whatever colours wherever it likes, moves and hides the
// cursor, has the terminal cleared and forgotten now and then, and presents frames; each
// frame's bytes are replayed through the model terminal of the tests, which must then show
// the screen cell for cell (in the middle of a larger terminal, or its first 24 rows on a
// terminal of 24), with its cursor where the screen's is, having never scrolled and having
// met no byte a terminal would not take. No crash, no hang, no leak.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

#include "platform/cp437.h"
#include "platform/frame_diff.h"
#include "platform/frame_encoder.h"
#include "platform/xterm_terminal.h"
#include "vt_model.h"

namespace {

using platform::Cell;
using testing_support::ModelCell;
using testing_support::pcColor;

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// The terminal's size and where the screen's row 1, column 1 stand on it.
struct TerminalSize {
    int width, height, top, left;
};
constexpr TerminalSize kSizes[] = {{80, 25, 0, 0}, {80, 24, 0, 0}, {101, 30, 2, 10}};

// What a 16-colour UTF-8 terminal shows for a cell: its glyph in its colours, blinking for
// the blinking colours; a blank the clear left may keep the clear's foreground.
bool shows(const ModelCell& shown, const Cell& cell) {
    if (shown.character != platform::cp437Glyph(cell.code) || pcColor(shown.background) != cell.background)
        return false;
    if (shown.foreground == -1 && !shown.lineDrawing && shown.character == U' ') return true;
    return !shown.lineDrawing && pcColor(shown.foreground) == (cell.foreground & 15) &&
           shown.blink == (cell.foreground >= 16) && !shown.bold && !shown.dim && !shown.reverse;
}

void checkShown(const testing_support::VtModel& vt, const platform::TextScreen& screen, TerminalSize size) {
    check(vt.faults().empty() && !vt.scrolled());
    for (int row = 0; row < size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            const int screenRow = row - size.top, screenColumn = column - size.left;
            const ModelCell& shown = vt.at(row, column);
            if (screenRow < 0 || screenRow >= 25 || screenColumn < 0 || screenColumn >= 80) {
                check(shown.character == U' ' && shown.background == -1);
            } else {
                check(shows(shown, screen.at(screenRow + 1, screenColumn + 1)));
            }
        }
    }
    check(vt.row() == std::min(size.top + screen.cursor().row, size.height) - 1);
    check(vt.column() == size.left + std::min(screen.cursor().column, 80) - 1);
}

platform::GlyphTable utf8Glyphs() {
    return platform::glyphTable([](char32_t) { return true; }, "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~",
                                testing_support::utf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    platform::TerminalCapabilities capabilities = testing_support::xtermCapabilities();
    capabilities.ansiMoves = data.ConsumeBool();
    const TerminalSize terminal = data.PickValueInArray(kSizes);

    static const platform::GlyphTable glyphs = utf8Glyphs();
    testing_support::VtModel vt(terminal.width, terminal.height, capabilities);
    platform::FrameEncoder encoder(capabilities, glyphs);
    encoder.setSize(terminal.width, terminal.height);
    platform::TextScreen screen;
    platform::FrameDiff diff;
    vt.feed(encoder.clearScreen());

    auto present = [&] {
        if (auto frame = diff.next(screen)) vt.feed(encoder.encode(*frame));
        checkShown(vt, screen, terminal);
    };
    while (data.remaining_bytes() > 0) {
        switch (data.ConsumeIntegralInRange(0, 5)) {
            case 0: screen.setColor(data.ConsumeIntegralInRange(0, 31), data.ConsumeIntegralInRange(0, 7)); break;
            case 1: screen.locate(data.ConsumeIntegralInRange(1, 25), data.ConsumeIntegralInRange(1, 80)); break;
            case 2: screen.write(data.ConsumeRandomLengthString(400)); break;
            case 3: screen.setCursorVisible(data.ConsumeBool()); break;
            case 4: present(); break;
            case 5:
                diff.invalidate();
                encoder.forget();
                vt.feed(encoder.clearScreen());
                break;
        }
    }
    present();
    return 0;
}
