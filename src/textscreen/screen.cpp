/*
 * Wraps the console's screen in small writing calls and draws the frame and boxes with them. A
 * caller builds a screen between showBackgroundPage and showForegroundPage, and only the second
 * presents it. The colour is state shared by all writing, so it has to be set before a box or text
 * is drawn.
 */
#include "textscreen/screen.h"

#include <string>

#include "textscreen/box_glyphs.h"

namespace textscreen {

void drawFrame(Screen& screen) {
    using namespace glyph;
    screen.console.screen().clear();
    setColor(screen, screen.frameColor, 0);
    // 78 glyphs and two corners make the full 80 columns.
    const std::string line(78, kHorizontal);
    writeAt(screen, 1, 1, kTopLeft + line + kTopRight);
    for (int row = 2; row <= 24; ++row) writeHiddenAt(screen, row, 1, std::string(1, kVertical));
    writeHiddenAt(screen, 25, 1, kBottomLeft + line + kBottomRight);
    for (int row = 2; row <= 24; ++row) writeHiddenAt(screen, row, 80, std::string(1, kVertical));
    screen.console.screen().setCursorVisible(false);
    screen.console.screen().locate(1, 1);
}

void drawBox(Screen& screen, int top, int left, int bottom, int right) {
    using namespace glyph;
    // Columns 5 to 76 give 70 characters inside. right must be greater than left, or the count
    // turns negative and wraps to a huge size.
    const auto inside = static_cast<size_t>(right - left - 1);
    writeAt(screen, top, left, kTopLeft + std::string(inside, kHorizontal) + kTopRight);
    // Each row is written whole, blanks included, so a box has to be drawn before its contents.
    for (int row = top + 1; row < bottom; ++row)
        writeAt(screen, row, left, kVertical + std::string(inside, ' ') + kVertical);
    writeAt(screen, bottom, left, kBottomLeft + std::string(inside, kHorizontal) + kBottomRight);
}

void showBackgroundPage(Screen& screen) { screen.console.screen().showPage(1); }

void showForegroundPage(Screen& screen) {
    // Page 0 is selected before present, so that the finished page is what gets presented.
    screen.console.screen().showPage(0);
    screen.console.present();
}

void setColor(Screen& screen, int foreground, int background) {
    screen.console.screen().setColor(foreground, background);
}

void setForeground(Screen& screen, int foreground) { screen.console.screen().setForeground(foreground); }

void writeAt(Screen& screen, int row, int column, std::string_view text) {
    auto& page = screen.console.screen();
    page.locate(row, column);
    page.write(text);
}

void writeHiddenAt(Screen& screen, int row, int column, std::string_view text) {
    screen.console.screen().setCursorVisible(false);
    writeAt(screen, row, column, text);
}

void beep(Screen& screen) { screen.console.beep(); }

}  // namespace textscreen
