#include "menumaint/menu_list/menu_list.h"

#include <string>

#include "menufiles/main_menu_file.h"
#include "textscreen/box_glyphs.h"
#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint::menu_list {

namespace {

constexpr int kBoxColumn = 5;
constexpr int kBoxInside = 70;
namespace color = textscreen::color;
using namespace textscreen::glyph;

// One box line: a corner or side character, 70 fill characters, a corner or side character.
std::string boxLine(char left, char fill, char right) { return left + std::string(kBoxInside, fill) + right; }

// Letter k (0 to 25): A to M in the left column, N to Z in the right one, rows 9 to 21.
constexpr int kFirstEntryRow = 9;
constexpr int kLettersPerColumn = 13;
int entryRow(int k) { return kFirstEntryRow + k % kLettersPerColumn; }
int letterColumn(int k) { return k < kLettersPerColumn ? 9 : 43; }
int descriptionColumn(int k) { return k < kLettersPerColumn ? 12 : 46; }

void drawBox(menumaint::MaintenanceContext& program, bool mainForm) {
    if (mainForm) {
        textscreen::writeAt(program, 5, kBoxColumn, boxLine(kTopLeft, kHorizontal, kTopRight));
    }
    for (int row = mainForm ? 6 : 8; row <= 23; ++row) {
        textscreen::writeAt(program, row, kBoxColumn, boxLine(kVertical, ' ', kVertical));
    }
    textscreen::writeAt(program, 23, kBoxColumn, boxLine(kBottomLeft, kHorizontal, kBottomRight));
    if (mainForm) {
        textscreen::writeAt(program, 7, kBoxColumn, boxLine(kTeeRight, kHorizontal, kTeeLeft));
    } else {
        textscreen::writeAt(program, 7, kBoxColumn, boxLine(kTopLeft, kHorizontal, kTopRight));
    }
}

void drawHeading(menumaint::MaintenanceContext& program, const menufiles::MainMenu& menu, bool mainForm) {
    if (mainForm) {
        textscreen::writeAt(program, 3, 19, "CREATE OR MODIFY THE MAIN MENU AND THE PASSWORDS");
        textscreen::writeAt(program, 6, 24, std::string(51, '_'));
        textscreen::writeAt(program, 6, 24, menu.title.text);
    } else {
        textscreen::writeAt(program, 3, 26, " CREATE OR MODIFY A SUB MENU    ");
    }
}

// The fields of the entries, each value written as held over its underscores, so that the
// underscores behind a short description stay visible. Passwords are never shown.
void drawEntries(menumaint::MaintenanceContext& program, const menufiles::MainMenu& menu, bool mainForm) {
    const std::string fields = mainForm ? std::string(19, '_') + "  [_____]" : std::string(19, '_');
    for (int k = 0; k < menufiles::kMenuLetters; ++k) {
        textscreen::writeAt(program, entryRow(k), descriptionColumn(k), fields);
        textscreen::writeAt(program, entryRow(k), descriptionColumn(k), menu.entries[k].text);
    }
}

void drawBottomLines(menumaint::MaintenanceContext& program, bool mainForm) {
    textscreen::writeAt(program, 23, 30, " UPDATE MAIN MENU");
    if (!mainForm) textscreen::writeAt(program, 23, 27, " RETURN TO");
    if (mainForm) textscreen::writeEraseHint(program);
    textscreen::setColor(program, color::kKeyName, color::kBlack);
    textscreen::writeAt(program, 23, 47, " [ESC] ");
    textscreen::setColor(program, color::kText, color::kBlack);
    if (!mainForm) textscreen::writeAt(program, 5, 16, "Type the Letter of the Sub Menu You Wish to Update");
}

}  // namespace

void showMenuList(menumaint::MaintenanceContext& program, const menufiles::MainMenu& menu, ListForm form,
                  ListBackground background) {
    const bool mainForm = form == ListForm::kMainMenu;
    textscreen::showBackgroundPage(program);
    textscreen::setColor(program, program.frameColor, 0);
    if (background == ListBackground::kNewFrame) textscreen::drawFrame(program);
    // Blanks the "One Moment Please" that the maintenance menu leaves on row 24.
    textscreen::writeAt(program, 24, 33, std::string(17, ' '));
    drawBox(program, mainForm);
    textscreen::setColor(program, color::kHeading, color::kBlack);
    drawHeading(program, menu, mainForm);
    drawEntries(program, menu, mainForm);
    drawBottomLines(program, mainForm);
    textscreen::showForegroundPage(program);
    // The letters appear on the visible screen, after the rest of the list.
    for (int k = 0; k < menufiles::kMenuLetters; ++k) {
        textscreen::writeAt(program, entryRow(k), letterColumn(k), menufiles::letterName(k) + ")");
    }
}

}  // namespace menumaint::menu_list
