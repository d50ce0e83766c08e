/*
 * Draws the main menu screen and runs its keys. runMainMenu reads the menu and colours once,
 * before its loop, so later redraws show the same values. drawMainMenu builds the screen from the
 * outside inwards on the background page and then shows it; showNotice writes on the page already
 * in view.
 */
#include "tarvo/main_menu_screen.h"

#include <string_view>

#include "platform/keys.h"
#include "textscreen/screen.h"

namespace tarvo {

namespace {

constexpr int kKeyColor = 14;
// Descriptions start at column 13 or 47, so 19 characters end at 31 or 65: clear of the right
// column's letters and of the box at 76.
constexpr size_t kDescriptionWidth = 19;
constexpr size_t kTitleWidth = 76;

// Blanks columns 2 to 79, leaving the outermost cells to the frame. It has to run before the box
// and texts are drawn, or it would erase them.
void fillInside(MainMenuContext& program, const MenuColors& colors) {
    textscreen::setColor(program, colors.text, colors.background);
    for (int row = 2; row <= 24; ++row) textscreen::writeAt(program, row, 2, std::string(78, ' '));
}

// The box around the entries: rows 5 to 21, columns 5 to 76.
void drawInnerBox(MainMenuContext& program, const MenuColors& colors) {
    textscreen::setColor(program, colors.innerBox, colors.background);
    textscreen::writeAt(program, 5, 5, "\xC9" + std::string(70, '\xCD') + "\xBB");
    for (int row = 6; row <= 20; ++row) {
        textscreen::writeAt(program, row, 5, "\xBA");
        textscreen::writeAt(program, row, 76, "\xBA");
    }
    textscreen::writeAt(program, 21, 5, "\xC8" + std::string(70, '\xCD') + "\xBC");
}

void drawTitle(MainMenuContext& program, const MainMenu& menu, const MenuColors& colors) {
    const std::string title = menu.title.substr(0, kTitleWidth);
    textscreen::setColor(program, colors.titles, colors.background);
    // The cut to 76 keeps the unsigned subtraction from wrapping. A title of 76 starts at column
    // 3, one of 11 at column 35.
    textscreen::writeAt(program, 3, 1 + static_cast<int>(80 - title.size()) / 2, title);
}

// Letters A to M down the left column from row 7, N to Z down the right one; a letter
// without a description has no entry and is not shown.
void drawEntries(MainMenuContext& program, const MainMenu& menu, const MenuColors& colors) {
    textscreen::setColor(program, colors.text, colors.background);
    for (int k = 0; k < 26; ++k) {
        const std::string& description = menu.descriptions[static_cast<size_t>(k)];
        if (description.empty()) continue;
        // N is k = 13, so it returns to row 7 in the right column; M and Z share row 19.
        const int row = 7 + k % 13;
        const int column = k < 13 ? 9 : 43;
        textscreen::writeAt(program, row, column, std::string(1, static_cast<char>('A' + k)) + ")");
        textscreen::writeAt(program, row, column + 4, description.substr(0, kDescriptionWidth));
    }
}

void drawKey(MainMenuContext& program, const MenuColors& colors, int column, std::string_view key,
             std::string_view label) {
    textscreen::setColor(program, kKeyColor, colors.background);
    textscreen::writeAt(program, 23, column, key);
    textscreen::setColor(program, colors.text, colors.background);
    // Goes on from where the key's name ended, so the label needs no column of its own.
    program.console.screen().write(label);
}

// The notice must fit in 80 columns, as it is not cut here. No page switch follows, so present()
// is called to show it.
void showNotice(MainMenuContext& program, const MenuColors& colors, std::string_view notice) {
    textscreen::setColor(program, colors.text, colors.background);
    textscreen::writeAt(program, 24, 1 + static_cast<int>(80 - notice.size()) / 2, notice);
    program.console.present();
}

}  // namespace

void drawMainMenu(MainMenuContext& program, const MainMenu& menu, const MenuColors& colors) {
    textscreen::showBackgroundPage(program);
    program.frameColor = colors.outerBox;
    textscreen::drawFrame(program);
    fillInside(program, colors);
    drawInnerBox(program, colors);
    drawTitle(program, menu, colors);
    drawEntries(program, menu, colors);
    drawKey(program, colors, 20, "[F2]", " Menu maintenance");
    drawKey(program, colors, 50, "[ESC]", " Exit");
    textscreen::showForegroundPage(program);
}

void runMainMenu(MainMenuContext& program, const std::string& maintenanceProgram) {
    // Mode 7 is the PC's monochrome text mode.
    const bool monochrome = program.console.videoMode() == 7;
    const MainMenu menu = readMainMenu(program.files);
    const MenuColors colors = readMenuColors(program.files, monochrome ? 2 : 1, monochrome);
    drawMainMenu(program, menu, colors);
    for (;;) {
        const platform::Key key = program.console.readKey();
        if (key == platform::keys::kEscape) return;
        if (key != platform::keys::function(2)) {
            textscreen::beep(program);
        } else if (maintenanceProgram.empty()) {
            showNotice(program, colors, "menumaint was not found beside tarvo.exe or on PATH");
        } else {
            // When the start succeeds, the other program takes this one's place, so the lines
            // below run after a failure. The redraw comes before the notice because it blanks row
            // 24.
            program.console.startProgram(maintenanceProgram);
            drawMainMenu(program, menu, colors);
            showNotice(program, colors, "menumaint could not be started");
        }
    }
}

}  // namespace tarvo
