// The maintenance menu: its screen cell by cell and its keys.
#include "menumaint/maintenance_menu/maintenance_menu.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "menumaint/maintenance_menu/hand_over.h"
#include "platform/keys.h"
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

// The colour of each cell the menu draws: texts by role (their blanks included), border and
// box (its inside included) in the frame colour; -1 for a cell only the clearing touched.
int expectedForeground(int row, int column, int frameColor, bool waitMessage) {
    auto within = [&](int r, int from, int length) { return row == r && column >= from && column < from + length; };
    if (waitMessage && within(24, 33, 17)) return 20;
    if (within(3, 26, 31)) return 6;
    if (within(18, 28, 19)) return 6;
    if (within(18, 48, 6)) return 14;
    if (within(5, 28, 27) || within(9, 24, 34) || within(11, 24, 34) || within(13, 24, 36) || within(20, 21, 39))
        return 7;
    const bool border = row == 1 || row == 25 || column == 1 || column == 80;
    const bool box = row >= 7 && row <= 15 && column >= 21 && column <= 64;
    return border || box ? frameColor : -1;
}

// The menu, with or without "One Moment Please" at row 24, column 33; every background black.
void expectMenu(const platform::CellGrid& cells, int frameColor, bool waitMessage = false) {
    for (int row = 1; row <= 25; ++row) {
        std::string text = cp437(kMenuRows[row - 1]);
        if (waitMessage && row == 24) text.replace(32, 17, "One Moment Please");
        EXPECT_EQ(rowText(cells, row), text) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            const auto& cell = cells[row - 1][column - 1];
            const int foreground = expectedForeground(row, column, frameColor, waitMessage);
            if (foreground >= 0) {
                EXPECT_EQ(cell.foreground, foreground) << row << "," << column;
            }
            EXPECT_EQ(cell.background, 0) << row << "," << column;
        }
    }
}

TEST(MaintenanceMenu, DrawsEveryTextAtItsPlaceAndColour) {
    Fixture f;
    menumaint::drawMaintenanceMenu(f.program);
    expectMenu(f.console.visible(), 1);
    EXPECT_FALSE(f.console.screen().cursor().visible);
}

TEST(MaintenanceMenu, MonochromeDisplayDrawsBordersInGreen) {
    Fixture f(7);
    menumaint::drawMaintenanceMenu(f.program);
    expectMenu(f.console.visible(), 2);
}

TEST(MaintenanceMenu, OtherKeysOnlyBeep) {
    Fixture f;
    f.console.queue({"x", "1", keys::kF1, keys::kUp, keys::extended(30), keys::kEnter, keys::kUnknown, keys::kEscape});
    f.console.setProgramStartSucceeds(true);
    f.console.recordPresentedScreens(true);
    EXPECT_THROW(menumaint::runMaintenanceMenu(f.program), platform::ProgramReplaced);
    EXPECT_EQ(f.console.beeps(), 7);
    // Not redrawn: the menu is shown once, then only presented again at each key read (the
    // seven beeping keys and the Escape) and at the hand-over.
    const auto& shown = f.console.presentedScreens();
    ASSERT_EQ(shown.size(), 1u + 8u + 1u);
    for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(shown[i], shown[0]) << i;
}

TEST(MaintenanceMenu, EscapeHandsOverAndRedrawsWhenTheProgramCannotStart) {
    Fixture f;
    f.console.queue({keys::kEscape});
    f.console.queueAt("failed hand-over", {"q"});
    f.console.nameScreen("after the next key");  // the key read after the script's last
    f.console.setProgramStartSucceeds(false);
    EXPECT_THROW(menumaint::runMaintenanceMenu(f.program), platform::ScriptExhausted);
    ASSERT_EQ(f.console.programStarts().front(), "./tarvo.exe");
    // The menu comes back saying why, and how to leave, in the colours of a failed save,
    // until the next key; then row 24 is blank again.
    const auto& failed = f.console.screenNamed("failed hand-over");
    // 72 characters, centred: from column 5.
    const std::string message = "tarvo.exe: No such file or directory; see menumaint-setup   Ctrl+C quits";
    EXPECT_EQ(textAt(failed, 24, 1, 80), "\xBA   " + message + "   \xBA");
    for (int column = 5; column < 5 + static_cast<int>(message.size()); ++column) {
        EXPECT_EQ(failed[23][column - 1].foreground, 12) << column;
        EXPECT_EQ(failed[23][column - 1].background, 0) << column;
    }
    EXPECT_EQ(textAt(failed, 3, 26, 31), "M E N U   M A I N T E N A N C E");
    expectMenu(f.console.screenNamed("after the next key"), 1);
    EXPECT_EQ(f.console.beeps(), 1);
}

TEST(MaintenanceMenu, HandOverFailureMessageFitsRowTwentyFour) {
    EXPECT_EQ(menumaint::handOverFailureMessage("Permission denied"),
              "tarvo.exe: Permission denied; see menumaint-setup   Ctrl+C quits");
    std::string message = menumaint::handOverFailureMessage(std::string(100, 'x'));
    EXPECT_EQ(message.size(), 78u);
    EXPECT_EQ(message.substr(42), "; see menumaint-setup   Ctrl+C quits");
}

TEST(MaintenanceMenu, HandOverFindsTheProgramWhateverItsCase) {
    Fixture f;
    f.directory.write("TARVO.EXE", "");
    f.console.queue({keys::kEscape});
    f.console.setProgramStartSucceeds(true);
    try {
        menumaint::runMaintenanceMenu(f.program);
        FAIL();
    } catch (const platform::ProgramReplaced& replaced) {
        EXPECT_EQ(replaced.path, "./TARVO.EXE");
    }
    const auto& cells = f.console.visible();
    EXPECT_EQ(textAt(cells, 12, 25, 30), "RETURNING TO MAIN MENU PROGRAM");
    // The menu's last colour, 14 on 0, cleared the screen; the message blinks red on black.
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const auto& cell = cells[row - 1][column - 1];
            const bool message = row == 12 && column >= 25 && column <= 54;
            if (!message) {
                EXPECT_EQ(cell.code, ' ') << row << "," << column;
            }
            EXPECT_EQ(cell.foreground, message ? 20 : 14) << row << "," << column;
            EXPECT_EQ(cell.background, 0) << row << "," << column;
        }
    }
    const auto& screen = f.console.screen();
    EXPECT_FALSE(screen.cursor().visible);
    EXPECT_EQ(screen.cursor().row, 12);
    EXPECT_EQ(screen.foreground(), 20);
    EXPECT_EQ(screen.background(), 8);
}

TEST(MaintenanceMenu, WaitMessageIsShownForAAndBOnly) {
    for (const auto& [key, message] : {std::pair{"a", true}, std::pair{"B", true}, std::pair{"c", false}}) {
        Fixture f;
        // The letter opens its screen; Escape leaves it, and Escape hands over.
        f.console.queue({key, keys::kEscape, keys::kEscape});
        f.console.recordPresentedScreens(true);
        f.console.setProgramStartSucceeds(true);
        EXPECT_THROW(menumaint::runMaintenanceMenu(f.program), platform::ProgramReplaced);
        // The first screen the user sees after the menu: the menu with the message, shown
        // before the editor starts, or at once the editor's own screen.
        const auto& shown = f.console.presentedScreens();
        ASSERT_FALSE(shown.empty());
        expectMenu(shown.front(), 1);
        auto next = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s != shown.front(); });
        ASSERT_NE(next, shown.end()) << key;
        if (message) {
            expectMenu(*next, 1, true);
        } else {
            EXPECT_NE(textAt(*next, 24, 33, 17), "One Moment Please");
        }
    }
}

}  // namespace
