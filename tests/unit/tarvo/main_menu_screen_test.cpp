// The stand-in main menu program's screen and keys, on the scripted console.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/keys.h"
#include "support.h"
#include "tarvo/main_menu_screen.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

// The scripted console and a directory, with the main menu program's context on them.
struct MenuFixture : Fixture {
    using Fixture::Fixture;
    // The base Fixture is complete before this member is initialised, so console and files already
    // exist. The inherited constructor still applies this initialiser, which is how MenuFixture
    // f(7) gets a context too.
    tarvo::MainMenuContext context{console, files};
};

// Written from the screen's layout: the title centred on row 3, the box at rows 5 to 21 from
// column 5, A to M from row 7 at column 9, N to Z at column 43, the keys on row 23.
const char* const kMenuRows[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║                                M Y   M E N U                                 ║",
    "║                                                                              ║",
    "║   ╔══════════════════════════════════════════════════════════════════════╗   ║",
    "║   ║                                                                      ║   ║",
    "║   ║   A)  Word processing               N)  Games                        ║   ║",
    "║   ║   B)  Spreadsheet                                                    ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ║   M)  A description of 21           Z)  Utilities                    ║   ║",
    "║   ║                                                                      ║   ║",
    "║   ╚══════════════════════════════════════════════════════════════════════╝   ║",
    "║                                                                              ║",
    "║                  [F2] Menu maintenance         [ESC] Exit                    ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// "main" with the title, entries A, B (with the password abc in stored form), M (longer than
// a description may be), N and Z.
std::string sampleMainMenu() {
    // Two values belong to the title and two to each of the 26 letters, which makes 54. With A as
    // 1, letter n has its description at 2n and its password at 2n + 1: B's are 4 and 5, and Z's
    // are 52 and 53. The expected rows show no trace of the password.
    std::vector<std::string> values(54);
    values[0] = "M Y   M E N U";
    values[2] = "Word processing";
    values[4] = "Spreadsheet";
    values[5] = "\xC2\xC3\xC4\x81\x81";
    // The text has 25 characters, and its 21st is the c of "chars". The expected row 19 is blank
    // there, so the description must be cut before that point.
    values[2 * 13] = "A description of 21 chars";
    values[2 * 14] = "Games";
    values[2 * 26] = "Utilities";
    return quotedLines(values);
}

// The nine configuration values with the six colours given.
std::string configuration(const std::vector<std::string>& colors) {
    // The values are told apart by position alone: one path, six colours and two more values make
    // nine. The colours must come in the order text, inner box, titles, time/date, outer box,
    // background.
    std::string bytes = "\"C:\\MENU\"\r\n";
    bytes += quotedLines(colors);
    return bytes + "\"10\"\r\n\"\"\r\n";
}

// Rows count from 1, as on the screen. A caller passes a smaller lastRow when a notice may stand
// on row 24, which kMenuRows shows as blank.
void expectRows(const platform::CellGrid& cells, int lastRow = 25) {
    for (int row = 1; row <= lastRow; ++row) EXPECT_EQ(rowText(cells, row), cp437(kMenuRows[row - 1])) << "row " << row;
}

// Cells are indexed from 0 and hold code, foreground and background, so cells[2][33] is row 3,
// column 34. That is where the 13-character title starts: 1 + (80 - 13) / 2 = 34.
TEST(StandInMenu, ShowsTitleAndEntriesInTheFrameInTheUsualColours) {
    MenuFixture f;
    f.directory.write("main", sampleMainMenu());
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    const auto& cells = f.console.visible();
    expectRows(cells);
    EXPECT_EQ(cells[0][0], (platform::Cell{0xC9, 1, 0}));
    EXPECT_EQ(cells[4][4], (platform::Cell{0xC9, 1, 0}));
    EXPECT_EQ(cells[2][33], (platform::Cell{'M', 6, 0}));
    EXPECT_EQ(cells[6][8], (platform::Cell{'A', 7, 0}));
    EXPECT_EQ(cells[6][12], (platform::Cell{'W', 7, 0}));
    EXPECT_EQ(cells[22][19], (platform::Cell{'[', 14, 0}));
    EXPECT_EQ(cells[22][24], (platform::Cell{'M', 7, 0}));
    EXPECT_EQ(cells[22][49], (platform::Cell{'[', 14, 0}));
    EXPECT_FALSE(f.console.screen().cursor().visible);
}

// A configured number is not always the colour shown: text 10 appears as 12, titles 13 as 15 and
// the outer box 11 as 13, while 3 and 1 stay as they are. The key names in brackets keep 14
// whatever the file says.
TEST(StandInMenu, TakesTheColoursOfTheConfiguration) {
    MenuFixture f;
    f.directory.write("main", sampleMainMenu());
    // Text 10, inner box 3, titles 13, time/date 1, outer box 11, background 1.
    f.directory.write("mencfig.ctr", configuration({"10", "3", "13", "1", "11", "1"}));
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    const auto& cells = f.console.visible();
    expectRows(cells);
    EXPECT_EQ(cells[0][0], (platform::Cell{0xC9, 13, 0})) << "the border stands on black";
    EXPECT_EQ(cells[1][1], (platform::Cell{' ', 12, 1})) << "the inside takes the background";
    // Row 24, column 79 is the last cell inside the outer frame, so the background must fill the
    // inside right up to the border.
    EXPECT_EQ(cells[23][78].background, 1);
    EXPECT_EQ(cells[4][4], (platform::Cell{0xC9, 3, 1}));
    EXPECT_EQ(cells[20][75], (platform::Cell{0xBC, 3, 1}));
    EXPECT_EQ(cells[2][33], (platform::Cell{'M', 15, 1}));
    EXPECT_EQ(cells[18][46], (platform::Cell{'U', 12, 1}));
    EXPECT_EQ(cells[22][49], (platform::Cell{'[', 14, 1}));
    EXPECT_EQ(cells[22][54], (platform::Cell{' ', 12, 1}));
}

// Video mode 7 gets the same configuration file as the test above, but neither its foregrounds nor
// its background may show.
TEST(StandInMenu, MonochromeDisplayKeepsItsOwnColours) {
    MenuFixture f(7);
    f.directory.write("mencfig.ctr", configuration({"10", "3", "13", "1", "11", "1"}));
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    const auto& cells = f.console.visible();
    EXPECT_EQ(cells[0][0], (platform::Cell{0xC9, 2, 0}));
    EXPECT_EQ(cells[4][4], (platform::Cell{0xC9, 2, 0}));
    EXPECT_EQ(cells[22][24], (platform::Cell{'M', 7, 0}));
}

TEST(StandInMenu, EmptyDirectoryShowsAnEmptyMenuAndCreatesNothing) {
    MenuFixture f;
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    const auto& cells = f.console.visible();
    // Without a title, row 3 holds nothing but the two sides of the outer frame.
    EXPECT_EQ(rowText(cells, 3), cp437("║") + std::string(78, ' ') + cp437("║"));
    // Columns 6 to 75 are the whole inside of the inner box, so an entry without a description
    // must not show even its letter.
    for (int row = 6; row <= 20; ++row) EXPECT_EQ(textAt(cells, row, 6, 70), std::string(70, ' ')) << row;
    EXPECT_TRUE(f.directory.names().empty());
}

// The keys include F2 and Enter, so the check that nothing is written covers key handling as well
// as the first drawing. Rows are compared only to 23, because F2 can leave a notice on row 24.
TEST(StandInMenu, ReadsFilesWhateverTheirLetterCaseAndNeverWritesThem) {
    MenuFixture f;
    f.directory.write("MAIN", sampleMainMenu());
    f.directory.write("MENCFIG.CTR", configuration({"10", "3", "13", "1", "11", "1"}));
    f.console.queue({"a", keys::function(2), keys::kEnter, keys::kEscape});
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    expectRows(f.console.visible(), 23);
    // The title's 15 proves that MENCFIG.CTR was read, since without a configuration the title is
    // 6.
    EXPECT_EQ(f.console.visible()[2][33].foreground, 15);
    auto names = f.directory.names();
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MAIN", "MENCFIG.CTR"}));
    EXPECT_EQ(f.directory.read("MAIN"), sampleMainMenu());
}

TEST(StandInMenu, HandEditedFileReadsByTheUsualRules) {
    MenuFixture f;
    // The comma ends the title and the rest of its line counts as an empty value 1, which puts
    // "Word processing" at 2, the empty quotes at 3 and "Games" at 4, the places of A and B. The
    // last line has no line end, and the values missing after it count as empty.
    f.directory.write("main", "My menu,\r\nWord processing\r\n\"\"\r\nGames");
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    const auto& cells = f.console.visible();
    EXPECT_EQ(textAt(cells, 3, 37, 7), "My menu");
    EXPECT_EQ(textAt(cells, 7, 9, 19), "A)  Word processing");
    EXPECT_EQ(textAt(cells, 8, 9, 9), "B)  Games");
}

TEST(StandInMenu, F2StartsMenuMaintenanceInItsPlace) {
    MenuFixture f;
    // With starts set to succeed, the scripted console throws ProgramReplaced instead of
    // returning, much as a replaced process never comes back to its caller. Reaching FAIL
    // therefore means that F2 did not start anything.
    f.console.setProgramStartSucceeds(true);
    f.console.queue({keys::function(2)});
    try {
        tarvo::runMainMenu(f.context, "/opt/menus/menumaint");
        FAIL() << "F2 returned";
    } catch (const platform::ProgramReplaced& replaced) {
        EXPECT_EQ(replaced.path, "/opt/menus/menumaint");
    }
}

TEST(StandInMenu, F2SaysSoWhenMenuMaintenanceCannotBeStarted) {
    struct Case {
        std::string program;
        std::string notice;
        size_t starts;
    };
    // An empty path means the program was not found, so no start may even be attempted. With a
    // path there is exactly one attempt, which the console lets fail.
    const Case cases[] = {
        {"", "menumaint was not found beside tarvo.exe or on PATH", 0},
        {"/opt/menus/menumaint", "menumaint could not be started", 1},
    };
    for (const auto& c : cases) {
        MenuFixture f;
        f.directory.write("main", sampleMainMenu());
        f.console.queue({keys::function(2)});
        tarvo::runMainMenu(f.context, c.program);
        const auto& cells = f.console.visible();
        EXPECT_EQ(f.console.programStarts().size(), c.starts) << c.program;
        // The notice is centred as the title is: the 30 characters of the second one start at
        // column 1 + 50 / 2 = 26. The subtraction is unsigned, so a notice must not be longer than
        // 80 characters.
        const int column = 1 + static_cast<int>(80 - c.notice.size()) / 2;
        EXPECT_EQ(textAt(cells, 24, column, static_cast<int>(c.notice.size())), c.notice) << c.program;
        // The menu must still be on the screen after the failed start, with the notice added below
        // it.
        EXPECT_EQ(rowText(cells, 7), cp437(kMenuRows[6])) << c.program;
        EXPECT_EQ(f.console.beeps(), 0) << c.program;
    }
}

TEST(StandInMenu, OtherKeysOnlyBeepAndEscapeEnds) {
    MenuFixture f;
    f.directory.write("main", sampleMainMenu());
    // Seven keys beep, among them N, although the menu has an entry for it. Escape is the eighth
    // key read and ends the loop, so the x after it must stay in the queue.
    f.console.queue({"a", "N", keys::kEnter, keys::kF1, keys::function(3), keys::kUp, keys::kUnknown, keys::kEscape, "x"});
    tarvo::runMainMenu(f.context, "/bin/menumaint");
    EXPECT_EQ(f.console.beeps(), 7);
    EXPECT_EQ(f.console.keysRead(), 8) << "Escape ends at once";
    EXPECT_TRUE(f.console.programStarts().empty());
    expectRows(f.console.visible());
}

}  // namespace
