// The menu list screen in both forms, cell by cell, drawn over the maintenance menu as the
// editors find it, over other screens, and on a cleared screen.
#include "menumaint/menu_list/menu_list.h"
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "menumaint/maintenance_menu/maintenance_menu.h"
#include "support.h"
#include "textscreen/screen.h"

namespace {

using namespace testing_support;

// The list with title "M Y   M E N U " and the entries A, M, N and Z filled, written from
// the list's coordinates: box from column 5, 72 wide; A to M at column 9, N to Z at 43.
const char* const kMainFormRows[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║                 CREATE OR MODIFY THE MAIN MENU AND THE PASSWORDS             ║",
    "║                                                                              ║",
    "║   ╔══════════════════════════════════════════════════════════════════════╗   ║",
    "║   ║                  M Y   M E N U _____________________________________ ║   ║",
    "║   ╠══════════════════════════════════════════════════════════════════════╣   ║",
    "║   ║                                                                      ║   ║",
    "║   ║   A) Games______________  [_____]   N) News_______________  [_____]  ║   ║",
    "║   ║   B) ___________________  [_____]   O) ___________________  [_____]  ║   ║",
    "║   ║   C) ___________________  [_____]   P) ___________________  [_____]  ║   ║",
    "║   ║   D) ___________________  [_____]   Q) ___________________  [_____]  ║   ║",
    "║   ║   E) ___________________  [_____]   R) ___________________  [_____]  ║   ║",
    "║   ║   F) ___________________  [_____]   S) ___________________  [_____]  ║   ║",
    "║   ║   G) ___________________  [_____]   T) ___________________  [_____]  ║   ║",
    "║   ║   H) ___________________  [_____]   U) ___________________  [_____]  ║   ║",
    "║   ║   I) ___________________  [_____]   V) ___________________  [_____]  ║   ║",
    "║   ║   J) ___________________  [_____]   W) ___________________  [_____]  ║   ║",
    "║   ║   K) ___________________  [_____]   X) ___________________  [_____]  ║   ║",
    "║   ║   L) ___________________  [_____]   Y) ___________________  [_____]  ║   ║",
    "║   ║   M) Mail_______________  [_____]   Z) Nineteen characters  [_____]  ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ╚════════════════════════ UPDATE MAIN MENU [ESC] ══════════════════════╝   ║",
    "║     To erase a line, place a space in the first position and press enter.    ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Without passwords the box needs no title row, so it starts at row 7 instead of 5. Rows 1, 2, 4,
// 6 and 25 are not written by the list; their borders and blanks come from the screen beneath, or
// from the new frame.
const char* const kSubFormRows[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║                         CREATE OR MODIFY A SUB MENU                          ║",
    "║                                                                              ║",
    "║              Type the Letter of the Sub Menu You Wish to Update              ║",
    "║                                                                              ║",
    "║   ╔══════════════════════════════════════════════════════════════════════╗   ║",
    "║   ║                                                                      ║   ║",
    "║   ║   A) Games______________            N) News_______________           ║   ║",
    "║   ║   B) ___________________            O) ___________________           ║   ║",
    "║   ║   C) ___________________            P) ___________________           ║   ║",
    "║   ║   D) ___________________            Q) ___________________           ║   ║",
    "║   ║   E) ___________________            R) ___________________           ║   ║",
    "║   ║   F) ___________________            S) ___________________           ║   ║",
    "║   ║   G) ___________________            T) ___________________           ║   ║",
    "║   ║   H) ___________________            U) ___________________           ║   ║",
    "║   ║   I) ___________________            V) ___________________           ║   ║",
    "║   ║   J) ___________________            W) ___________________           ║   ║",
    "║   ║   K) ___________________            X) ___________________           ║   ║",
    "║   ║   L) ___________________            Y) ___________________           ║   ║",
    "║   ║   M) Mail_______________            Z) Nineteen characters           ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ╚═════════════════════ RETURN TO MAIN MENU [ESC] ══════════════════════╝   ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The file behind both fixtures; A's password is set, yet no password is ever shown.
std::string fixtureFile() {
    // Two values come before the entries, the title at 0 and one left empty at 1. Then each letter
    // has a pair, description first: A is at 2 and 3, M at 26 and 27, Z at 52 and 53, which makes
    // 2 + 2 * 26 = 54.
    std::string values[54];
    values[0] = "M Y   M E N U ";
    values[2] = "Games";
    // This is the password as the file stores it. Loading for the main form turns it into "abc  ",
    // while loading for the letter choice leaves these bytes as they are.
    values[3] = "\xC2\xC3\xC4\x81\x81";
    values[2 * 13] = "Mail";
    values[2 * 14] = "News";
    // Exactly as long as the 19-cell field, so no underscore is left after it.
    values[2 * 26] = "Nineteen characters";
    return quotedLines(values);
}

// A run of cells on one row that share a foreground colour; row and column count from 1, as on the
// screen.
struct Region {
    int row, column, length, foreground;
};

// The colour of each non-blank cell the list writes, by region; the rest is frameColor.
int listForeground(bool mainForm, int row, int column, int frameColor) {
    // The regions include the blanks around a text. On row 23 the label and the key meet at column
    // 47: " UPDATE MAIN MENU" takes 30 to 46 and " [ESC] " takes 47 to 53. The sub-menu label is
    // three cells longer and so starts at 27, ending at the same column.
    const Region mainRegions[] = {{3, 19, 48, 6}, {6, 24, 51, 6}, {23, 30, 17, 6}, {23, 47, 7, 14}, {24, 7, 69, 4}};
    const Region subRegions[] = {{3, 26, 32, 6}, {5, 16, 50, 7}, {23, 27, 20, 6}, {23, 47, 7, 14}};
    if (row >= 9 && row <= 21) {
        if (column == 9 || column == 10 || column == 43 || column == 44) return 7;
        // In the main form the run covers the description, two blanks and the bracketed password,
        // 19 + 2 + 7 = 28 cells, so columns 12 to 39 and 46 to 73 have one colour, brackets
        // included.
        const int fieldLength = mainForm ? 28 : 19;
        if ((column >= 12 && column < 12 + fieldLength) || (column >= 46 && column < 46 + fieldLength)) return 6;
    }
    // The two arrays differ in length and so have different types; the spans give both branches of
    // the conditional a common type to loop over.
    for (const Region& region : mainForm ? std::span<const Region>(mainRegions) : std::span<const Region>(subRegions)) {
        if (row == region.row && column >= region.column && column < region.column + region.length)
            return region.foreground;
    }
    // What no region claims is taken to be a line of the box or of the outer border.
    return frameColor;
}

// Compares a whole screen with the form's table: text and background for each cell, foreground
// only where something is visible. A caller that cares about the colour of blanks has to check it
// separately.
void expectList(const platform::CellGrid& cells, bool mainForm, int frameColor) {
    const char* const* rows = mainForm ? kMainFormRows : kSubFormRows;
    for (int row = 1; row <= 25; ++row) {
        // The tables are written with multi-byte box characters; cp437 brings them to one byte per
        // cell so that they can be compared with the row.
        EXPECT_EQ(rowText(cells, row), cp437(rows[row - 1])) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            const auto& cell = cells[row - 1][column - 1];
            EXPECT_EQ(cell.background, 0) << row << "," << column;
            // Blank cells may keep the foreground of whatever was there before. The skip comes
            // after the background check, so a blank with a wrong background still fails.
            if (cell.code == ' ') continue;
            EXPECT_EQ(cell.foreground, listForeground(mainForm, row, column, frameColor)) << row << "," << column;
        }
    }
}

// The screen as the maintenance menu leaves it for the editors after key A or B.
void drawMaintenanceMenuWaiting(menumaint::MaintenanceContext& program) {
    // The message takes columns 33 to 49 of row 24. The main form writes its hint over that place
    // and the letter choice blanks it, so a test starting here also shows that the message goes
    // away.
    menumaint::drawMaintenanceMenu(program);
    textscreen::setForeground(program, 20);
    textscreen::writeAt(program, 24, 33, "One Moment Please");
}

// Gives each of the 80 by 25 cells a known character and a background of 5. The list draws on
// background 0, so a cell it failed to clear would show in either its text or its background.
void fillScreen(menumaint::MaintenanceContext& program, char code) {
    textscreen::setColor(program, 3, 5);
    for (int row = 1; row <= 25; ++row) textscreen::writeAt(program, row, 1, std::string(80, code));
}

// Loads the main menu as the editor of `mode` does (1: the main menu editor, 2: the
// sub-menu editor's letter choice) and shows its list.
void show(Fixture& f, int mode,
          menumaint::menu_list::ListBackground background = menumaint::menu_list::ListBackground::kOverScreen) {
    // The flag chooses how the passwords are read. Each call replaces the loaded menu, so a test
    // must write its file before calling show, and a second call sees a changed file. The load
    // must come first because the list is drawn from the menu it stores.
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, mode == 1);
    menumaint::menu_list::showMenuList(
        f.program, f.program.mainMenu->menu,
        mode == 1 ? menumaint::menu_list::ListForm::kMainMenu : menumaint::menu_list::ListForm::kLetterChoice,
        background);
}

// The video mode decides the frame colour, so the expected colour is read from the program and not
// fixed here. Each of the four combinations gets a new fixture, so nothing drawn in one carries
// over to the next.
TEST(MenuList, BothFormsDrawnOverTheMaintenanceMenuCellByCell) {
    for (int videoMode : {3, 7}) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE("video mode " + std::to_string(videoMode) + ", list mode " + std::to_string(mode));
            Fixture f(videoMode);
            f.directory.write("main", fixtureFile());
            drawMaintenanceMenuWaiting(f.program);
            show(f, mode);
            // Reads the screen being drawn and not the one last presented, because the letters are
            // written after the list is presented and would be absent there.
            const auto& screen = f.console.screen();
            expectList(screen.cells(), mode == 1, f.program.frameColor);
            if (mode == 2) {
                // These are the 17 cells of the wait message. expectList skips the foreground of
                // blanks, so the message's colour 20 left behind would go unnoticed without this
                // loop.
                for (int column = 33; column <= 49; ++column)
                    EXPECT_EQ(screen.at(24, column).foreground, f.program.frameColor) << "wait message blanked";
            }
            // Later writing starts from these colours, so they are part of what the list hands to
            // the editor.
            EXPECT_EQ(screen.foreground(), 7);
            EXPECT_EQ(screen.background(), 0);
            EXPECT_EQ(screen.displayedPage(), 0);
        }
    }
}

// The same file is shown twice and loaded again each time, so the raw password in the second half
// shows that nothing is kept from the first load. Entries count from 0: A is 0 and Z is 25.
TEST(MenuList, LoadsTheFileInTheFormsWay) {
    Fixture f;
    f.directory.write("main", fixtureFile());
    show(f, 1);
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, "abc  ");
    EXPECT_EQ(f.program.mainMenu->menu.entries[25].text, "Nineteen characters");
    show(f, 2);
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, "\xC2\xC3\xC4\x81\x81");
}

TEST(MenuList, LettersAreWrittenOnlyAfterTheListIsShown) {
    for (int mode : {1, 2}) {
        Fixture f;
        drawMaintenanceMenuWaiting(f.program);
        // Taken after the maintenance menu is drawn, since that presents the screen as well and
        // must not be counted.
        const int presentsBefore = f.console.presents();
        show(f, mode);
        // The one present is the showing of the list; the letters came after it.
        EXPECT_EQ(f.console.presents(), presentsBefore + 1);
        // The presented screen stays as the user last saw it, while the working cells already hold
        // what was written since. The letters must be missing from the first and present in the
        // second.
        const auto& shown = f.console.visible();
        const auto& now = f.console.screen().cells();
        // k = 1 checks A and N on row 9, and k = 13 checks M and Z on row 21.
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(textAt(shown, 8 + k, 9, 2), "  ") << "list mode " << mode;
            EXPECT_EQ(textAt(shown, 8 + k, 43, 2), "  ") << "list mode " << mode;
            EXPECT_EQ(textAt(now, 8 + k, 9, 2), std::string(1, static_cast<char>('A' + k - 1)) + ")");
            EXPECT_EQ(textAt(now, 8 + k, 43, 2), std::string(1, static_cast<char>('N' + k - 1)) + ")");
        }
    }
}

// Fills the screen with x first, so a cell that still holds x is one the list did not write. The
// sums below add up the untouched cells on both sides of a text.
TEST(MenuList, WithoutTheFlagWhatTheListDoesNotCoverStays) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("list mode " + std::to_string(mode));
        Fixture f;
        fillScreen(f.program, 'x');
        show(f, mode);
        const auto& cells = f.console.screen().cells();
        const std::string junk(80, 'x');
        for (int row : {1, 2, 4, 25}) EXPECT_EQ(rowText(cells, row), junk) << row;
        // The box takes columns 5 to 76 from its top row down to row 23, which leaves four cells
        // free on each side.
        const int firstBoxRow = mode == 1 ? 5 : 7;
        for (int row = firstBoxRow; row <= 23; ++row) {
            EXPECT_EQ(textAt(cells, row, 1, 4), "xxxx") << row;
            EXPECT_EQ(textAt(cells, row, 77, 4), "xxxx") << row;
        }
        if (mode == 1) {
            // The heading takes columns 19 to 66, leaving 18 cells before it and 14 after it, 32
            // together.
            EXPECT_EQ(textAt(cells, 3, 1, 18) + textAt(cells, 3, 67, 14), std::string(32, 'x'));
            // The hint takes columns 7 to 75: 6 + 69 + 5 = 80. The row is converted before it is
            // cut because substr counts bytes, and the border character is longer than one byte in
            // the table.
            EXPECT_EQ(rowText(cells, 24), std::string(6, 'x') + cp437(kMainFormRows[23]).substr(6, 69) + "xxxxx");
        } else {
            // The heading here takes columns 26 to 57, so 25 + 23 = 48 cells stay. On row 5 the
            // question takes 16 to 65 and leaves 15 on each side.
            EXPECT_EQ(textAt(cells, 3, 1, 25) + textAt(cells, 3, 58, 23), std::string(48, 'x'));
            EXPECT_EQ(textAt(cells, 5, 1, 15) + textAt(cells, 5, 66, 15), std::string(30, 'x'));
            EXPECT_EQ(rowText(cells, 6), junk) << "the sub-menu form leaves row 6 as it was";
            // The letter choice blanks columns 33 to 49 whatever they hold, not only when the wait
            // message is there: 32 + 17 + 31 = 80.
            EXPECT_EQ(rowText(cells, 24), std::string(32, 'x') + std::string(17, ' ') + std::string(31, 'x'));
        }
    }
}

// With a new frame the result must match the full tables, outer border included, although the
// screen held only x before.
TEST(MenuList, ANewFrameClearsTheScreenFirst) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("list mode " + std::to_string(mode));
        Fixture f;
        f.directory.write("main", fixtureFile());
        fillScreen(f.program, 'x');
        show(f, mode, menumaint::menu_list::ListBackground::kNewFrame);
        expectList(f.console.screen().cells(), mode == 1, 1);
        EXPECT_FALSE(f.console.screen().cursor().visible);

        // The next showing draws over the screen again.
        fillScreen(f.program, 'x');
        // Leaves out the background argument, so the default applies again; row 1 keeping its x
        // shows that the clearing belongs to one call and is not remembered.
        show(f, mode);
        EXPECT_EQ(rowText(f.console.screen().cells(), 1), std::string(80, 'x'));
    }
}

// The first showing has no file at all, which gives an empty title, descriptions and passwords
// instead of a failure.
TEST(MenuList, AnEmptyFileShowsEmptyFieldsAndLongValuesAreNotCut) {
    Fixture f;
    show(f, 1);
    const auto& cells = f.console.screen().cells();
    EXPECT_EQ(textAt(cells, 6, 24, 51), std::string(51, '_'));
    for (int row = 9; row <= 21; ++row) {
        EXPECT_EQ(textAt(cells, row, 12, 28), std::string(19, '_') + "  [_____]") << row;
        EXPECT_EQ(textAt(cells, row, 46, 28), std::string(19, '_') + "  [_____]") << row;
    }

    // A foreign file's description of 24 characters runs over the start of its password field.
    std::string bytes = "\"\"\r\n\"\"\r\n\"A description of 24 chrs\"\r\n";
    // The file ends after its third value, A's description; the showing must cope with the rest
    // being absent.
    f.directory.write("main", bytes);
    show(f, 1);
    // The text covers columns 12 to 35: the 19 cells of its field, the two blanks, the opening
    // bracket and two underscores of the password. Three underscores and the closing bracket
    // remain, 24 + 4 = 28, so the description must win where the two overlap.
    EXPECT_EQ(textAt(f.console.screen().cells(), 9, 12, 28), "A description of 24 chrs___]");
}

}  // namespace
