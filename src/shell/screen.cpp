/*
 * Lays small drawing verbs over the console's text screen and builds the border from them. Writes
 * reach page 0 whichever page is displayed, so a caller selects the background page, draws, and
 * then selects the foreground page, which also presents the result. Colour and cursor are kept in
 * the screen and carry over from one call to the next.
 */
#include "shell/screen.h"

#include <string>

namespace shell {

namespace {
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';
}  // namespace

void drawFrame(Program& program) {
    auto& screen = program.console.screen();
    screen.clear();
    setColor(program, program.shell.frameColor, 0);
    const std::string line(78, kHorizontal);
    writeAt(program, 1, 1, kTopLeft + line + kTopRight);
    for (int row = 2; row <= 24; ++row) writeHiddenAt(program, row, 1, std::string(1, kVertical));
    // Corner, 78 line cells and corner fill all 80 columns; the last cell of row 25 can be written
    // because the screen does not scroll.
    writeHiddenAt(program, 25, 1, kBottomLeft + line + kBottomRight);
    for (int row = 2; row <= 24; ++row) writeHiddenAt(program, row, 80, std::string(1, kVertical));
    screen.setCursorVisible(false);
    screen.locate(1, 1);
}

void showBackgroundPage(Program& program) { program.console.screen().showPage(1); }

void showForegroundPage(Program& program) {
    program.console.screen().showPage(0);
    program.console.present();
}

void setColor(Program& program, int foreground, int background) {
    program.console.screen().setColor(foreground, background);
}

void setForeground(Program& program, int foreground) { program.console.screen().setForeground(foreground); }

void writeAt(Program& program, int row, int column, std::string_view text) {
    auto& screen = program.console.screen();
    screen.locate(row, column);
    screen.write(text);
}

void writeHiddenAt(Program& program, int row, int column, std::string_view text) {
    program.console.screen().setCursorVisible(false);
    writeAt(program, row, column, text);
}

void beep(Program& program) { program.console.beep(); }

}  // namespace shell
