// The two pages of the sub-menu editor, cell by cell.
#include "menumaint/sub_menu_editor/sub_menu_page.h"
#include <gtest/gtest.h>

#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"
#include "platform/keys.h"
#include "support.h"
#include "textscreen/screen.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

// Lines A, C and M on page 1, N and Z on page 2; lower case where the screen shows upper case.
const std::string kFile =
    "\"Word processor\"\r\n\"c:\\wp51\"\r\n\"wp.exe\"\r\n"
    "\"\"\r\n"
    "\"Spreadsheet\"\r\n\"D:\\APPS\\LOTUS\"\r\n\"123.exe\"\r\n"
    "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
    "\"ABCDEFGHIJKLMNOPQR\"\r\n\"e:\\a123456789b12345678\"\r\n\"longfilename_abcdefghij.exe\"\r\n"
    "\"Games\"\r\n\"C:\\GAMES\"\r\n\"menu.bat\"\r\n"
    "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
    "\"Backup\"\r\n\"a:\\\"\r\n\"backup.com\"\r\n";

// The rows are written as UTF-8 and converted by cp437 before the comparison, and "\\" is one cell
// on the screen. Line M fills its fields to the last cell, with 18, 1, 19 and 27 characters, so a
// field one cell too narrow or misplaced would show.
const char* const kPage1[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║             CREATE OR MODIFY THE SUB-MENU   Utilities                        ║",
    "║                                                                              ║",
    "║        Description    Drive        Path                  File Name           ║",
    "║     ------------------  -  ------------------- ---------------------------   ║",
    "║                                                                              ║",
    "║  A) Word processor____  C  WP51_______________ WP.EXE_____________________   ║",
    "║  B) __________________  _  ___________________ ___________________________   ║",
    "║  C) Spreadsheet_______  D  APPS\\LOTUS_________ 123.EXE____________________   ║",
    "║  D) __________________  _  ___________________ ___________________________   ║",
    "║  E) __________________  _  ___________________ ___________________________   ║",
    "║  F) __________________  _  ___________________ ___________________________   ║",
    "║  G) __________________  _  ___________________ ___________________________   ║",
    "║  H) __________________  _  ___________________ ___________________________   ║",
    "║  I) __________________  _  ___________________ ___________________________   ║",
    "║  J) __________________  _  ___________________ ___________________________   ║",
    "║  K) __________________  _  ___________________ ___________________________   ║",
    "║  L) __________________  _  ___________________ ___________________________   ║",
    "║  M) ABCDEFGHIJKLMNOPQR  E  A123456789B12345678 LONGFILENAME_ABCDEFGHIJ.EXE   ║",
    "║                                                                              ║",
    "║                     UPDATE [ESC]         NEXT PAGE [F10]                     ║",
    "║                                                                              ║",
    "║     To erase a line, place a space in the first position and press enter.    ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Line Z holds "a:\", a drive with nothing after the root, so its path field appears empty. The
// key label is a character shorter than on page 1, which makes column 58 a blank.
const char* const kPage2[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║             CREATE OR MODIFY THE SUB-MENU   Utilities                        ║",
    "║                                                                              ║",
    "║        Description    Drive        Path                  File Name           ║",
    "║     ------------------  -  ------------------- ---------------------------   ║",
    "║                                                                              ║",
    "║  N) Games_____________  C  GAMES______________ MENU.BAT___________________   ║",
    "║  O) __________________  _  ___________________ ___________________________   ║",
    "║  P) __________________  _  ___________________ ___________________________   ║",
    "║  Q) __________________  _  ___________________ ___________________________   ║",
    "║  R) __________________  _  ___________________ ___________________________   ║",
    "║  S) __________________  _  ___________________ ___________________________   ║",
    "║  T) __________________  _  ___________________ ___________________________   ║",
    "║  U) __________________  _  ___________________ ___________________________   ║",
    "║  V) __________________  _  ___________________ ___________________________   ║",
    "║  W) __________________  _  ___________________ ___________________________   ║",
    "║  X) __________________  _  ___________________ ___________________________   ║",
    "║  Y) __________________  _  ___________________ ___________________________   ║",
    "║  Z) Backup____________  A  ___________________ BACKUP.COM_________________   ║",
    "║                                                                              ║",
    "║                     UPDATE [ESC]     PREVIOUS PAGE [F1]                      ║",
    "║                                                                              ║",
    "║     To erase a line, place a space in the first position and press enter.    ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The colour of each non-blank cell, by region.
int expectedForeground(int row, int column) {
    // Rows and columns count from 1 and both ends of a range are included.
    auto within = [&](int r, int from, int to) { return row == r && column >= from && column <= to; };
    // The border has to be tested first, as several later tests cover whole rows and would claim
    // columns 1 and 80.
    if (row == 1 || row == 25 || column == 1 || column == 80) return 1;
    if (within(3, 14, 46)) return 6;
    if (within(3, 47, 79)) return 14;
    if (row == 5 || row == 6) return 6;
    // The thirteen lines of a page: the letter and its bracket end at column 5, and the fields and
    // their underscores come after it.
    if (row >= 8 && row <= 20) return column <= 5 ? 7 : 6;
    // The two key names in brackets: "[ESC]" in columns 30 to 34, and "[F10]" or "[F1]" from
    // column 54.
    if (within(22, 30, 34) || within(22, 54, 58)) return 14;
    if (row == 22) return 6;
    if (row == 24) return 4;
    // Matches no real colour, so a character drawn in a place that should be blank fails the
    // colour check too.
    return -1;
}

// Taking the rows as a reference to an array of exactly 25 lets the compiler reject a page with
// another number of rows.
void expectPage(const platform::CellGrid& cells, const char* const (&rows)[25]) {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(cells, row), cp437(rows[row - 1])) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            const auto& cell = cells[row - 1][column - 1];
            // Checked before blanks are skipped, because a wrong background is visible behind a
            // blank while its foreground is not.
            EXPECT_EQ(cell.background, 0) << row << "," << column;
            if (cell.code == ' ') continue;
            EXPECT_EQ(cell.foreground, expectedForeground(row, column)) << row << "," << column;
        }
    }
}

// Leaves the lines unset and the page at its default, which is the first one.
menumaint::sub_menu_editor::SubMenuVisit visitOf(const std::string& letter, const std::string& title) {
    menumaint::sub_menu_editor::SubMenuVisit visit;
    visit.subMenuLetter = letter;
    visit.subMenuTitle = title;
    return visit;
}

TEST(SubMenuPage, BothPagesShowTheirLinesAtTheirPlacesAndColours) {
    Fixture f;
    f.directory.write("menu-Q", kFile);
    auto visit = visitOf("Q", "Utilities");
    f.console.queueAt("page 1", {keys::kF10});
    f.console.queueAt("page 2", {keys::kEscape});
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    // Stops here unless both keys were read, since otherwise the screens named below would not
    // have been captured.
    ASSERT_EQ(f.console.keysRead(), 2);
    expectPage(f.console.screenNamed("page 1"), kPage1);
    expectPage(f.console.screenNamed("page 2"), kPage2);
    // The blank of "] " at column 58 is written in the key colour as well.
    EXPECT_EQ(f.console.screenNamed("page 2")[21][57].foreground, 14);
}

TEST(SubMenuPage, ShownOnlyWhenCompleteWithTheCursorOnTheFirstField) {
    Fixture f;
    f.directory.write("menu-Q", kFile);
    auto visit = visitOf("Q", "Utilities");
    // Puts the shown page in a known state first, so that the drawing can be seen to hide its
    // steps.
    textscreen::showForegroundPage(f.program);
    // The drawing is called directly here, without the editor around it, so the test loads the
    // lines itself.
    visit.lines = menufiles::loadSubMenu(f.program.files, "Q");
    // Taken after the preparation, so only what the drawing presents is counted.
    const int presentsBefore = f.console.presents();
    menumaint::sub_menu_editor::drawSubMenuPage(f.program, visit);
    // Exactly one present for the whole page means the user does not see it half drawn.
    EXPECT_EQ(f.console.presents(), presentsBefore + 1);
    // What is visible must equal what was written, so the drawing may not leave its last output on
    // a hidden page.
    EXPECT_EQ(f.console.visible(), f.console.screen().cells());
    // Drawing leaves these colours set, 14 on 0, and the page itself uses other colours along the
    // way.
    EXPECT_EQ(f.console.screen().foreground(), 14);
    EXPECT_EQ(f.console.screen().background(), 0);
    // Upper case belongs to the display. If drawing changed the lines themselves, the next save
    // would rewrite the user's spelling.
    EXPECT_EQ(visit.lines->lines[0].drivePath, "c:\\wp51") << "loaded as stored";
}

TEST(SubMenuPage, ALongTitleStopsBeforeTheBorder) {
    Fixture f;
    // The title starts at column 47, which leaves 33 cells up to column 79. Of the 40 characters
    // 33 are shown, and the 34th cell read must still be the border in column 80.
    auto visit = visitOf("Q", std::string(40, 't'));
    menumaint::sub_menu_editor::drawSubMenuPage(f.program, visit);
    EXPECT_EQ(textAt(f.console.screen().cells(), 3, 47, 34), std::string(33, 't') + "\xBA");
}

}  // namespace
