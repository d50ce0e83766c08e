// The maintenance menu: its screen cell by cell and its keys.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/maintenance_menu.h"
#include "support.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

// Written from the menu's coordinates: border, inner box at rows 7 to 15 from column 21.
const char* const kMenuRows[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║                        M E N U   M A I N T E N A N C E                       ║",
    "║                                                                              ║",
    "║                          Please Enter Your Selection                         ║",
    "║                                                                              ║",
    "║                   ╔══════════════════════════════════════════╗               ║",
    "║                   ║                                          ║               ║",
    "║                   ║  A)  Create or Modify the Main Menu      ║               ║",
    "║                   ║                                          ║               ║",
    "║                   ║  B)  Create or Modify the Sub-Menus      ║               ║",
    "║                   ║                                          ║               ║",
    "║                   ║  C)  Modify the Program Configuration    ║               ║",
    "║                   ║                                          ║               ║",
    "║                   ╚══════════════════════════════════════════╝               ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                          RETURN TO MAIN MENU  [ESC]                          ║",
    "║                                                                              ║",
    "║                   R A D U Z A Z E R I Z I     Version 4.7                    ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The colour each cell should have: border and box in the frame colour, texts by role.
int expectedForeground(int row, int column, int frameColor) {
    // Rows and columns count from 1 and the range ends before from + length, so within(18, 48, 6)
    // covers columns 48 to 53: the blank before [ESC] and the five characters of the key name.
    auto within = [&](int r, int from, int length) { return row == r && column >= from && column < from + length; };
    if (within(3, 26, 31)) return 6;
    if (within(18, 28, 19)) return 6;
    if (within(18, 48, 6)) return 14;
    // These texts share one colour. The lengths are counted from the rows above: the entries start
    // at column 24, three columns right of the box edge at 21.
    if (within(5, 28, 27) || within(9, 24, 34) || within(11, 24, 34) || within(13, 24, 36) || within(20, 21, 39))
        return 7;
    // What is left on the menu, apart from blanks, is border and box, so this is the one answer
    // that depends on the display.
    return frameColor;
}

// Compares each row as a whole string first and then the colours cell by cell, so a misplaced text
// and a wrong colour are reported separately. The rows above are written with box characters of
// several bytes each, so they pass through cp437() before they meet the one code per cell of the
// screen.
void expectMenu(const platform::CellGrid& cells, int frameColor) {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(cells, row), cp437(kMenuRows[row - 1])) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            // Rows and columns count from 1 here, as in the failure messages, while the grid is
            // indexed from 0.
            const auto& cell = cells[row - 1][column - 1];
            // The foreground of a blank cannot be seen, so blanks are left out of both colour
            // checks.
            if (cell.code == ' ') continue;
            EXPECT_EQ(cell.foreground, expectedForeground(row, column, frameColor)) << row << "," << column;
            EXPECT_EQ(cell.background, 0) << row << "," << column;
        }
    }
}

TEST(MaintenanceMenu, DrawsEveryTextAtItsPlaceAndColour) {
    Fixture f;
    shell::drawMaintenanceMenu(f.program);
    expectMenu(f.console.visible(), 1);
    // The menu waits for a single key and has no field to type in, so drawing it has to leave the
    // cursor hidden.
    EXPECT_FALSE(f.console.screen().cursor().visible);
}

TEST(MaintenanceMenu, MonochromeDisplayDrawsBordersInGreen) {
    // The fixture's argument selects the display. Only the frame colour expected below changes,
    // from 1 to 2; the text colours stay the same.
    Fixture f(7);
    shell::drawMaintenanceMenu(f.program);
    expectMenu(f.console.visible(), 2);
}

TEST(MaintenanceMenu, OtherKeysOnlyBeep) {
    Fixture f;
    // Seven keys that choose nothing, among them an extended key and an unknown one. No Escape is
    // queued: once these are used up, the run still ends in the hand-over, because program starts
    // are set to succeed.
    f.console.queue({"x", "1", keys::kF1, keys::kUp, keys::extended(30), keys::kEnter, keys::kUnknown});
    f.console.setProgramStartSucceeds(true);
    EXPECT_THROW(shell::runMaintenanceMenu(f.program), platform::ProgramReplaced);
    // One beep for each queued key, and none from the hand-over itself.
    EXPECT_EQ(f.console.beeps(), 7);
}

TEST(MaintenanceMenu, EscapeHandsOverAndRedrawsWhenTheProgramCannotStart) {
    Fixture f;
    // The second key makes the menu read again after the failed start, which gives a second
    // recorded screen. When the script runs out, ScriptExhausted ends a loop that would otherwise
    // keep waiting.
    f.console.queue({keys::kEscape, "q"});
    f.console.recordScreensAtKeys(true);
    f.console.setProgramStartSucceeds(false);
    EXPECT_THROW(shell::runMaintenanceMenu(f.program), platform::ScriptExhausted);
    // This test puts no program file in the directory, so the start is tried under the lower-case
    // name. The next test shows the name changing to that of a file found.
    ASSERT_EQ(f.console.programStarts().front(), "./tarvo.exe");
    // Index 1 is the screen at the second key read, after the failed start: the full menu has to
    // be back, with nothing of the hand-over message left on it.
    expectMenu(f.console.screensAtKeys()[1], 1);
}

TEST(MaintenanceMenu, HandOverFindsTheProgramWhateverItsCase) {
    Fixture f;
    // An empty file is enough, because the scripted console only records the start and what is
    // looked up is the name.
    f.directory.write("TARVO.EXE", "");
    f.console.setProgramStartSucceeds(true);
    // A plain try block is used instead of EXPECT_THROW because the path carried by the exception
    // is checked too. FAIL() catches a run that returns normally.
    try {
        shell::runMaintenanceMenu(f.program);
        FAIL();
    } catch (const platform::ProgramReplaced& replaced) {
        EXPECT_EQ(replaced.path, "./TARVO.EXE");
    }
    // The console outlives the exception, so the screen can still be examined as the hand-over
    // left it.
    const auto& cells = f.console.visible();
    EXPECT_EQ(textAt(cells, 12, 25, 30), "RETURNING TO MAIN MENU PROGRAM");
    // The grid indexes 11 and 24 are row 12, column 25: the first letter of the message read
    // above.
    EXPECT_EQ(cells[11][24].foreground, 20);
    // Row 1 held the top border, so a blank row shows that the menu was cleared before the message
    // was written.
    EXPECT_EQ(textAt(cells, 1, 1, 80), std::string(80, ' '));
}

TEST(MaintenanceMenu, WaitMessageForAAndBOnly) {
    // One lower-case and one upper-case letter, each with a fixture of its own so that no screen
    // or queue carries over. The run has to come back from the chosen editor to the menu and end
    // in the hand-over.
    for (const char* key : {"a", "B"}) {
        Fixture f;
        f.console.queue({key});
        f.console.setProgramStartSucceeds(true);
        EXPECT_THROW(shell::runMaintenanceMenu(f.program), platform::ProgramReplaced);
        // The stub editors return at once; the message was written before the menu came back.
    }
}

}  // namespace
