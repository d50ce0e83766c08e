// The main menu program's screens and keys on the scripted console: the screens compared
// with rows written by hand from the layout, the keys and rules, passwords, programs
// started, and the saver against the console's scripted clock.
#include "tarvo/menus.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "faulty_file_system.h"
#include "platform/directory_lock.h"
#include "platform/keys.h"
#include "recorded_audit.h"
#include "support.h"
#include "tarvo/main_menu_context.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;
using platform::Cell;

// Written from the layout: the date at row 3, column 4, the title centred (13 characters
// from column 34), the time at column 72; the box at rows 5 to 21, columns 5 to 76; A to M
// from row 7 at column 9, N to Z at column 43; the keys centred on row 23 (58 characters
// from column 12). The console's clock stands at 2 March 2026, 09:15:30 UTC.
const char* const kMainMenuRows[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║  03-02-2026                    M Y   M E N U                         09:15   ║",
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
    "║          [A-Z] Select   [F2] Maintenance   [^O] Output   [ESC] Exit          ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The sub-menu of B: its heading (11 characters from column 35), lines A and N on row 7,
// B on row 8, and the keys (43 characters from column 19).
const char* const kSubMenuRows[] = {
    "║  03-02-2026                     Spreadsheet                          09:15   ║",
    "║   ║   A)  Sums                          N)  Charts                       ║   ║",
    "║   ║   B)  Eighteen character                                             ║   ║",
    "║                 [A-Z] Start   [^O] Output   [ESC] Main Menu                  ║",
};

const std::string kAbc = "\xC2\xC3\xC4\x81\x81";  // "abc" in stored form

std::string sampleMainMenu() {
    std::vector<std::string> values(54);
    values[0] = "M Y   M E N U";
    values[2] = "Word processing";
    values[4] = "Spreadsheet";
    values[5] = kAbc;
    values[2 * 13] = "A description of 21 chars";
    values[2 * 14] = "Games";
    values[2 * 26] = "Utilities";
    values[2 * 26 + 1] = "@@@@@";  // five blanks: no password
    return quotedLines(values);
}

// The sub-menu of B: A and N start programs of C:\BIN; B's description is cut to 18.
std::string sampleSubMenu() {
    std::vector<std::string> values = {"Sums", "C:\\BIN", "sums 1 2", "Eighteen characters!", "C:\\BIN", "missing"};
    for (int line = 3; line <= 13; ++line) values.push_back("");
    for (const char* v : {"Charts", "C:\\bin", "CHARTS.EXE"}) values.push_back(v);
    for (int line = 15; line <= 26; ++line) values.push_back("");
    return quotedLines(values);
}

// The nine configuration values: path, six colours, delay, stored exit password.
std::string configuration(const std::vector<std::string>& colors, const std::string& delay,
                          const std::string& password) {
    std::vector<std::string> six = colors;
    six.resize(6);
    return quotedLines(std::vector<std::string>{"C:\\MENU"}) + quotedLines(six) +
           quotedLines(std::vector<std::string>{delay, password});
}

struct MenuFixture {
    explicit MenuFixture(int videoMode = 3)
        : f(videoMode),
          context(f.console, f.files, audit, {f.directory.path(), "/opt/menumaint", {}, "ann", "/dev/pts/7"}) {
        setenv("TZ", "UTC", 1);
        tzset();
        context.videoMode = videoMode;
        f.directory.write("main", sampleMainMenu());
        f.directory.write("menu-B", sampleSubMenu());
        ::mkdir((f.directory.path() + "/drives").c_str(), 0755);
        ::mkdir((f.directory.path() + "/drives/c").c_str(), 0755);
        ::mkdir((f.directory.path() + "/drives/c/bin").c_str(), 0755);
        for (const char* name : {"drives/c/bin/sums", "drives/c/bin/charts"}) {
            f.directory.write(name, "#!/bin/sh\n");
            ::chmod((f.directory.path() + "/" + name).c_str(), 0755);
        }
    }
    std::string bin() const { return f.directory.path() + "/drives/c/bin"; }

    Fixture f;
    RecordedAudit audit;
    tarvo::MainMenuContext context;
};

void expectRow(const platform::CellGrid& cells, int row, const char* expected) {
    EXPECT_EQ(rowText(cells, row), cp437(expected)) << "row " << row;
}

TEST(MainMenuScreen, ShowsTheClockTitleEntriesAndKeysInTheUsualColours) {
    MenuFixture m;
    m.f.console.queueAt("main menu", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& cells = m.f.console.screenNamed("main menu");
    for (int row = 1; row <= 25; ++row) expectRow(cells, row, kMainMenuRows[row - 1]);
    EXPECT_EQ(cells[0][0], (Cell{0xC9, 1, 0}));    // the frame
    EXPECT_EQ(cells[4][4], (Cell{0xC9, 1, 0}));    // the inner box
    EXPECT_EQ(cells[2][3], (Cell{'0', 7, 0}));     // the date
    EXPECT_EQ(cells[2][71], (Cell{'0', 7, 0}));    // the time
    EXPECT_EQ(cells[2][33], (Cell{'M', 6, 0}));    // the title
    EXPECT_EQ(cells[6][8], (Cell{'A', 7, 0}));     // an entry
    EXPECT_EQ(cells[22][11], (Cell{'[', 14, 0}));  // a key's name
    EXPECT_EQ(cells[22][16], (Cell{' ', 7, 0}));   // its label
    EXPECT_FALSE(m.f.console.screen().cursor().visible);
}

TEST(MainMenuScreen, TakesTheConfiguredColoursByRole) {
    MenuFixture m;
    // Text 12 (yellow), inner box 3, titles 10 (light red), time/date 11 (light magenta),
    // outer box 4, background 1 (blue).
    m.f.directory.write("mencfig.ctr", configuration({"12", "3", "10", "11", "4", "1"}, "", ""));
    m.f.console.queue({keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& cells = m.f.console.visible();
    EXPECT_EQ(cells[0][0], (Cell{0xC9, 4, 0}));  // the border stands on black
    EXPECT_EQ(cells[1][1], (Cell{' ', 14, 1}));  // the inside is blue
    EXPECT_EQ(cells[4][4], (Cell{0xC9, 3, 1}));
    EXPECT_EQ(cells[2][3], (Cell{'0', 13, 1}));
    EXPECT_EQ(cells[2][33], (Cell{'M', 12, 1}));
    EXPECT_EQ(cells[6][8], (Cell{'A', 14, 1}));
    EXPECT_EQ(cells[22][11], (Cell{'[', 14, 1}));
}

TEST(MainMenuScreen, AMonochromeDisplayIgnoresTheConfiguredColours) {
    MenuFixture m(7);
    m.f.directory.write("mencfig.ctr", configuration({"12", "3", "10", "11", "4", "1"}, "", ""));
    m.f.console.queue({keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& cells = m.f.console.visible();
    EXPECT_EQ(cells[0][0], (Cell{0xC9, 2, 0}));
    EXPECT_EQ(cells[4][4], (Cell{0xC9, 2, 0}));
    EXPECT_EQ(cells[6][8], (Cell{'A', 7, 0}));
}

TEST(MainMenuKeys, KeysThatLeadNowhereBeepAndNoFileIsWrittenOrCreated) {
    MenuFixture m;
    const auto before = m.f.directory.names();
    // C has no entry; Ctrl+C, Ctrl+\ and Ctrl+Z come as keys; F1, Alt+X, Enter, a digit.
    m.f.console.queue({"c", "\x03", "\x1c", "\x1a", keys::kF1, keys::extended(45), keys::kEnter, "1", keys::kEscape});
    tarvo::runMainMenu(m.context);
    EXPECT_EQ(m.f.console.beeps(), 8);
    EXPECT_TRUE(m.f.console.queueEmpty());
    EXPECT_EQ(m.f.directory.names(), before);
    EXPECT_EQ(m.f.directory.read("main"), sampleMainMenu());
}

TEST(MainMenuKeys, TheExitPasswordGuardsLeavingAndMaintenance) {
    MenuFixture m;
    m.f.directory.write("mencfig.ctr", configuration({}, "", kAbc));
    m.f.console.setProgramStartSucceeds(true);
    // Escape, a wrong password; F2, Escape in the prompt; F2 and the right one.
    m.f.console.queue({keys::kEscape});
    m.f.console.type("xyz");
    m.f.console.nameScreen("xyz typed");
    m.f.console.type("\r");
    m.f.console.queueAt("wrong password", {keys::function(2), keys::kEscape, keys::function(2)});
    m.f.console.type("abc\r");
    EXPECT_THROW(tarvo::runMainMenu(m.context), platform::ProgramReplaced);
    EXPECT_EQ(m.f.console.programStarts(), std::vector<std::string>{"/opt/menumaint"});
    // The prompt, masked, while "xyz" is typed: "Exit password: _____" centred (20 from 31).
    const auto& typed = m.f.console.screenNamed("xyz typed");
    EXPECT_EQ(textAt(typed, 24, 31, 20), "Exit password: ***__");
    EXPECT_EQ(typed[23][45], (Cell{'*', 14, 0}));
    EXPECT_EQ(textAt(m.f.console.screenNamed("wrong password"), 24, 2, 78),
              std::string(32, ' ') + "Wrong password" + std::string(32, ' '));
    EXPECT_EQ(m.f.console.beeps(), 1);
}

TEST(MainMenuKeys, TheRightExitPasswordLeaves) {
    MenuFixture m;
    m.f.directory.write("mencfig.ctr", configuration({}, "", kAbc));
    m.f.console.queue({keys::kEscape});
    m.f.console.type("abc\r");
    tarvo::runMainMenu(m.context);
    EXPECT_TRUE(m.f.console.queueEmpty());
    EXPECT_TRUE(m.f.console.programStarts().empty());
}

// A configuration file that is there but cannot be read holds an exit password nobody can
// know: Escape and F2 beep and say so, and the program neither ends nor hands over.
TEST(MainMenuKeys, AConfigurationThatCannotBeReadKeepsTheWayOutShut) {
    MenuFixture m;
    ::mkdir("mencfig.ctr", 0755);
    m.f.console.setProgramStartSucceeds(true);
    m.f.console.queue({keys::kEscape});
    m.f.console.queueAt("after Escape", {keys::function(2)});
    m.f.console.nameScreen("after F2");
    EXPECT_THROW(tarvo::runMainMenu(m.context), platform::ScriptExhausted);
    EXPECT_TRUE(m.f.console.programStarts().empty());
    const std::string message = "Locked: mencfig.ctr cannot be read: Is a directory";
    for (const char* screen : {"after Escape", "after F2"}) {
        EXPECT_EQ(textAt(m.f.console.screenNamed(screen), 24, 1 + (80 - static_cast<int>(message.size())) / 2,
                         static_cast<int>(message.size())),
                  message);
    }
    EXPECT_GE(m.f.console.beeps(), 2);
}

TEST(MainMenuKeys, F2WithoutAMaintenanceProgramSaysSo) {
    MenuFixture m;
    m.context.start.maintenanceProgram = std::string();
    m.f.console.queue({keys::function(2)});
    m.f.console.queueAt("after F2", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    EXPECT_EQ(textAt(m.f.console.screenNamed("after F2"), 24, 15, 51),
              "menumaint was not found beside tarvo.exe or on PATH");
}

// A maintenance program already at work in the directory would refuse to start once this
// program had given up its place: the menu stays, says why and starts nothing.
TEST(MainMenuKeys, F2WhileAnotherMaintenanceProgramRunsHereSaysSo) {
    MenuFixture m;
    platform::DirectoryLock another(m.f.files);
    ASSERT_EQ(another.state(), platform::DirectoryLock::State::kHeld);
    m.f.console.setProgramStartSucceeds(true);
    m.f.console.queue({keys::function(2)});
    m.f.console.queueAt("after F2", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    EXPECT_TRUE(m.f.console.programStarts().empty());
    // 52 characters, centred from column 15.
    EXPECT_EQ(textAt(m.f.console.screenNamed("after F2"), 24, 15, 52),
              "menumaint: another copy is running in this directory");
}

TEST(MainMenuKeys, AnEntryPasswordMustBeTypedRight) {
    MenuFixture m;
    m.f.console.type("B");
    m.f.console.nameScreen("password prompt");
    m.f.console.type("abd\r");
    m.f.console.nameScreen("wrong password");
    m.f.console.type("b");
    m.f.console.type("abc\r");
    m.f.console.queueAt("sub-menu", {keys::kEscape});
    m.f.console.queueAt("main menu again", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& console = m.f.console;
    EXPECT_EQ(textAt(console.screenNamed("password prompt"), 24, 33, 15), "Password: _____");
    EXPECT_EQ(textAt(console.screenNamed("wrong password"), 24, 34, 14), "Wrong password");
    const auto& subMenu = console.screenNamed("sub-menu");
    expectRow(subMenu, 3, kSubMenuRows[0]);
    expectRow(subMenu, 7, kSubMenuRows[1]);
    expectRow(subMenu, 8, kSubMenuRows[2]);
    expectRow(subMenu, 23, kSubMenuRows[3]);
    EXPECT_EQ(rowText(console.screenNamed("main menu again"), 3), cp437(kMainMenuRows[2]));
}

TEST(SubMenuKeys, ALineStartsItsProgramInItsDirectoryAndAFailureHoldsForAKey) {
    MenuFixture m;
    m.f.console.queueRun({false, {platform::ProgramEnd::Kind::kExited, 0, {}}});
    m.f.console.queueRun({false, {platform::ProgramEnd::Kind::kExited, 3, {}}});
    m.f.console.queueRun({false, {platform::ProgramEnd::Kind::kSignaled, SIGSEGV, {}}});
    m.f.directory.write("main", quotedLines(std::vector<std::string>{"", "", "", "", "Spreadsheet", ""}));
    // B; A runs and ends well; N ends with status 3, a key; A ends by a signal, a key; the
    // line without its program; an empty line; Escape twice.
    m.f.console.queue({"b", "a"});
    m.f.console.queueAt("A ended well", {"N"});
    m.f.console.queueAt("N ended with status 3", {"x"});
    m.f.console.queueAt("key after the status", {"a"});
    m.f.console.queueAt("A ended by a signal", {"a", "b"});
    m.f.console.queueAt("the line without its program", {"c", keys::kEscape, keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& runs = m.f.console.programsRun();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].path, m.bin() + "/sums");
    EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"sums", "1", "2"}));
    EXPECT_EQ(runs[0].directory, m.bin());
    EXPECT_EQ(runs[1].arguments, std::vector<std::string>{"charts"});
    auto row24 = [&](const char* screen, int column, int length) {
        return textAt(m.f.console.screenNamed(screen), 24, column, length);
    };
    EXPECT_EQ(row24("A ended well", 2, 78), std::string(78, ' '));  // status 0: straight back
    EXPECT_EQ(row24("N ended with status 3", 19, 44), "CHARTS.EXE ended with status 3 - press a key");
    EXPECT_EQ(row24("key after the status", 2, 78), std::string(78, ' '));  // the key swallowed
    EXPECT_EQ(row24("A ended by a signal", 23, 35), "sums ended by SIGSEGV - press a key");
    EXPECT_EQ(row24("the line without its program", 25, 31), "missing was not found in C:\\BIN");
    EXPECT_EQ(m.f.console.beeps(), 2);  // the line that cannot start, the empty line
}

// Ctrl+O shows the terminal as the program left it until a key, which does nothing else (an
// "a" there starts no program), from the sub-menu and from the main menu alike.
TEST(MenuKeys, CtrlOShowsTheProgramsOutputUntilAKeyThatDoesNothingElse) {
    MenuFixture m;
    m.f.directory.write("main", quotedLines(std::vector<std::string>{"", "", "", "", "Spreadsheet", ""}));
    m.f.console.queue({"b", "a", "\x0F", "a"});
    m.f.console.queueAt("sub-menu after the show", {keys::kEscape, "\x0F", "b"});
    m.f.console.queueAt("main menu after the show", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    EXPECT_EQ(m.f.console.outputShows(), 2);
    EXPECT_EQ(m.f.console.programsRun().size(), 1u);
    EXPECT_EQ(m.f.console.beeps(), 0);
    expectRow(m.f.console.screenNamed("sub-menu after the show"), 23, kSubMenuRows[3]);
    expectRow(m.f.console.screenNamed("main menu after the show"), 23, kMainMenuRows[22]);
}

// Without a main menu file the empty menu says on row 24 how to make one.
TEST(MainMenuScreen, NoMainMenuFileSaysHowToMakeOne) {
    MenuFixture m;
    ::unlink((m.f.directory.path() + "/main").c_str());
    m.f.console.queueAt("empty menu", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    const std::string notice = "No menu here yet: F2 starts menumaint to make one (or run menumaint-setup)";
    EXPECT_EQ(textAt(m.f.console.screenNamed("empty menu"), 24, 4, 74), notice);
}

TEST(SubMenuKeys, AStoppedProgramIsResumedOrEndedAsTheUserSays) {
    MenuFixture m;
    m.f.directory.write("main", quotedLines(std::vector<std::string>{"", "", "", "", "Spreadsheet", ""}));
    m.f.console.queueRun({true, {platform::ProgramEnd::Kind::kExited, 0, {}}});
    m.f.console.queueRun({true, {platform::ProgramEnd::Kind::kExited, 0, {}}});
    m.f.console.queue({"b", "a"});
    m.f.console.queueAt("stopped", {"x", "R", "a", "e"});
    m.f.console.queueAt("ended", {"x", keys::kEscape, keys::kEscape});
    tarvo::runMainMenu(m.context);
    EXPECT_EQ(m.f.console.resumeAnswers(), (std::vector<bool>{true, false}));
    const auto& prompt = m.f.console.screenNamed("stopped");
    EXPECT_EQ(textAt(prompt, 24, 20, 42), "sums has stopped:  [R] Resume   [E] End it");
    expectRow(prompt, 7, kSubMenuRows[1]);
    EXPECT_EQ(textAt(m.f.console.screenNamed("ended"), 24, 23, 35), "sums ended by SIGTERM - press a key");
    EXPECT_EQ(m.f.console.beeps(), 1);
}

// The audit trail: a wrong entry password (never the typed one), the programs' starts and
// ends (a status, a stop resumed, a stop ended, one that cannot start), a wrong exit password
// and the hand-over, each with the user and the terminal, in the order they happened.
TEST(AuditTrail, HoldsThePasswordsProgramsAndHandOverButNoTypedPassword) {
    using platform::AuditKind;
    MenuFixture m;
    m.f.directory.write("mencfig.ctr", configuration({}, "", kAbc));
    m.f.console.setProgramStartSucceeds(true);
    m.f.console.queueRun({false, {platform::ProgramEnd::Kind::kExited, 3, {}}});
    m.f.console.queueRun({true, {platform::ProgramEnd::Kind::kExited, 0, {}}});
    m.f.console.queueRun({true, {platform::ProgramEnd::Kind::kSignaled, SIGTERM, {}}});
    m.f.console.queueRun({false, {platform::ProgramEnd::Kind::kNotStarted, 0, "Permission denied"}});
    m.f.console.type("B");
    m.f.console.type("qzqzq\r");
    m.f.console.type("b");
    m.f.console.type("abc\r");
    // N (status 3, a key), A stopped and resumed, A stopped and ended (a key), A not started.
    m.f.console.queue({"N", "x", "a", "R", "a", "E", "x", "a", keys::kEscape, keys::function(2)});
    m.f.console.type("zqzqz\r");
    m.f.console.queue({keys::function(2)});
    m.f.console.type("abc\r");
    EXPECT_THROW(tarvo::runMainMenu(m.context), platform::ProgramReplaced);

    const std::string who = "user=ann tty=/dev/pts/7";
    const std::string sums = " menu=B line=A program=" + m.bin() + "/sums";
    const std::vector<std::pair<AuditKind, std::string>> expected = {
        {AuditKind::kAccessRefused, "wrong password: " + who + " for=menu menu=B"},
        {AuditKind::kProgram, "program started: " + who + " menu=B line=N program=" + m.bin() + "/charts"},
        {AuditKind::kProgram, "program ended: " + who + " menu=B line=N program=" + m.bin() + "/charts status=3"},
        {AuditKind::kProgram, "program started: " + who + sums},
        {AuditKind::kProgram, "program stopped: " + who + sums},
        {AuditKind::kProgram, "program resumed: " + who + sums},
        {AuditKind::kProgram, "program ended: " + who + sums + " status=0"},
        {AuditKind::kProgram, "program started: " + who + sums},
        {AuditKind::kProgram, "program stopped: " + who + sums},
        {AuditKind::kProgram, "program ended at stop: " + who + sums},
        {AuditKind::kProgram, "program ended: " + who + sums + " signal=SIGTERM"},
        {AuditKind::kProgram, "program started: " + who + sums},
        {AuditKind::kProgram, "program not started: " + who + sums + " reason=\"Permission denied\""},
        {AuditKind::kAccessRefused, "wrong password: " + who + " for=maintenance"},
        {AuditKind::kAccessGranted,
         "hand-over to maintenance: " + who + " program=/opt/menumaint directory=" + m.f.directory.path()},
    };
    EXPECT_EQ(m.audit.events, expected);
    for (const auto& event : m.audit.events)
        for (const char* typed : {"qzqzq", "zqzqz", "abc", "QZQZQ"})
            EXPECT_EQ(event.second.find(typed), std::string::npos) << event.second;
}

// A hand-over logged before it is tried is followed by its failure where it fails: the menu
// stays, and the trail does not end at a hand-over that never happened.
TEST(AuditTrail, AHandOverThatFailsIsLoggedAsFailedWithItsReason) {
    MenuFixture m;
    m.f.console.queue({keys::function(2)});
    m.f.console.queueAt("after F2", {keys::kEscape});
    tarvo::runMainMenu(m.context);
    const std::string who = "user=ann tty=/dev/pts/7";
    EXPECT_EQ(m.audit.events,
              (std::vector<std::pair<platform::AuditKind, std::string>>{
                  {platform::AuditKind::kAccessGranted,
                   "hand-over to maintenance: " + who + " program=/opt/menumaint directory=" + m.f.directory.path()},
                  {platform::AuditKind::kAccessGranted,
                   "hand-over failed: " + who + " program=/opt/menumaint reason=\"No such file or directory\""}}));
}

// Where the log drops every line, none is made: the user and the terminal are not looked up.
TEST(AuditTrail, ALogThatDropsLinesIsGivenNoneAndNobodyIsLookedUp) {
    MenuFixture m;
    m.audit.drops = true;
    tarvo::MainMenuContext context(m.f.console, m.f.files, m.audit,
                                   {m.f.directory.path(), "/opt/menumaint", {}, "", ""});
    m.f.console.queue({keys::function(2)});
    m.f.console.queueAt("after F2", {keys::kEscape});
    tarvo::runMainMenu(context);
    EXPECT_TRUE(m.audit.events.empty());
    EXPECT_EQ(context.start.user, "");
    EXPECT_EQ(context.start.terminal, "");
}

TEST(AuditTrail, AWayOutShutByAnUnreadableConfigurationIsLoggedWithItsReason) {
    MenuFixture m;
    ::mkdir("mencfig.ctr", 0755);
    // Both ways out stay shut, so the menu waits for a key past the script's end.
    m.f.console.queue({keys::kEscape, keys::function(2)});
    EXPECT_THROW(tarvo::runMainMenu(m.context), platform::ScriptExhausted);
    const std::string why = " reason=\"mencfig.ctr cannot be read: Is a directory\"";
    EXPECT_EQ(m.audit.events,
              (std::vector<std::pair<platform::AuditKind, std::string>>{
                  {platform::AuditKind::kAccessRefused, "locked: user=ann tty=/dev/pts/7 for=exit" + why},
                  {platform::AuditKind::kAccessRefused, "locked: user=ann tty=/dev/pts/7 for=maintenance" + why}}));
}

TEST(ScreenSaver, BlanksTheScreenAfterTheDelayAndSwallowsTheKeyThatWakesIt) {
    MenuFixture m;
    m.f.directory.write("mencfig.ctr", configuration({}, "1", ""));
    // 09:15:30: the wait runs to 09:16:00 (the clock), then to 09:16:30 (the saver), then
    // to 09:17:00 (the saver moves); a key wakes it; C beeps; Escape leaves.
    m.f.console.queue({platform::kWaitRunsOut});
    m.f.console.queueAt("09:16", {platform::kWaitRunsOut});
    m.f.console.queueAt("saver", {platform::kWaitRunsOut});
    m.f.console.queueAt("saver moved", {"x"});
    m.f.console.queueAt("woken", {"c", keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& console = m.f.console;
    EXPECT_EQ(textAt(console.screenNamed("09:16"), 3, 72, 5), "09:16");
    const auto blankButTheText = [](const platform::CellGrid& cells) {
        int others = 0, texts = 0;
        for (int row = 1; row <= 25; ++row) {
            const std::string line = rowText(cells, row);
            if (line.find("Press any key") != std::string::npos)
                ++texts;
            else if (line != std::string(80, ' '))
                ++others;
        }
        return texts == 1 && others == 0;
    };
    EXPECT_TRUE(blankButTheText(console.screenNamed("saver")));
    EXPECT_TRUE(blankButTheText(console.screenNamed("saver moved")));
    EXPECT_NE(console.screenNamed("saver"), console.screenNamed("saver moved"));
    expectRow(console.screenNamed("woken"), 7, kMainMenuRows[6]);  // the menu again
    EXPECT_EQ(m.f.console.beeps(), 1);                             // only C
}

TEST(HostileFiles, AFileThatCannotBeReadGivesAMenuAndAMessageAndNothingIsOpenedToWrite) {
    MenuFixture m;
    FaultyFileSystem files(Call::kOpen, 1, EIO);  // the first open, of "main"
    tarvo::MainMenuContext context(m.f.console, files, m.audit, {m.f.directory.path(), "/opt/menumaint", {}, "", ""});
    m.f.console.queueAt("main menu", {"b", keys::kEscape, keys::kEscape});
    tarvo::runMainMenu(context);
    const auto& cells = m.f.console.screenNamed("main menu");
    EXPECT_EQ(textAt(cells, 24, 21, 39), "main cannot be read: Input/output error");
    EXPECT_EQ(textAt(cells, 7, 6, 20), std::string(20, ' '));
    EXPECT_EQ(m.f.console.beeps(), 1);  // B has no entry now
    for (const Opened& opened : files.opens)
        EXPECT_EQ(opened.flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC), 0) << opened.path;
}

// A directory reads as no values, as a missing file does, but unlike one it is a fault to
// be told: row 24 names it (centred: 35 characters from column 23 for "main").
TEST(HostileFiles, ADirectoryInADataFilesPlaceIsSaidOnRow24) {
    struct Case {
        const char* name;
        std::vector<platform::Key> keysBefore;  // the keys up to the screen with the message
        std::vector<platform::Key> keysAt;      // the keys from that screen on
    };
    const std::vector<Case> cases = {
        {"main", {}, {keys::kEscape}},
        {"mencfig.ctr", {}, {keys::kEscape}},
        {"menu-A", {"a"}, {keys::kEscape, keys::kEscape}},
    };
    for (const Case& c : cases) {
        MenuFixture m;
        ::unlink(c.name);
        ::mkdir(c.name, 0755);
        m.f.console.queue(c.keysBefore);
        m.f.console.queueAt("message", c.keysAt);
        // Without its configuration the main menu has no way out: the script runs dry there.
        try {
            tarvo::runMainMenu(m.context);
        } catch (const platform::ScriptExhausted&) {}
        const std::string message = std::string(c.name) + " cannot be read: Is a directory";
        const int column = 1 + (80 - static_cast<int>(message.size())) / 2;
        EXPECT_EQ(textAt(m.f.console.screenNamed("message"), 24, column, static_cast<int>(message.size())), message)
            << c.name;
    }
}

TEST(HostileFiles, ADirectoryAndBinaryJunkInTheFilesPlacesGiveAPlainMenu) {
    MenuFixture m;
    ::unlink("main");
    ::mkdir("main", 0755);
    m.f.directory.write("mencfig.ctr", std::string("\x00\xFF\"\x1A junk", 9));
    m.f.directory.write("menu-A", std::string(100000, '\xFF'));
    m.f.console.queue({keys::kEscape});
    tarvo::runMainMenu(m.context);
    const auto& cells = m.f.console.visible();
    EXPECT_EQ(cells[0][0], (Cell{0xC9, 1, 0}));
    EXPECT_EQ(textAt(cells, 7, 6, 20), std::string(20, ' '));
}

// The real file system, but for the faults a test asks for: every read after the first
// fails as a bad disk does, or listing a directory is refused as in one that may be
// searched but not read (mode 0711).
struct FaultyReads : platform::FileSystem {
    bool failLaterReads = false;
    bool refuseListing = false;
    int reads = 0;
    ssize_t read(int fd, void* buffer, size_t size) override {
        if (failLaterReads && reads++ > 0) {
            errno = EIO;
            return -1;
        }
        return FileSystem::read(fd, buffer, size);
    }
    int forEachEntry(const std::string& directory, const std::function<void(std::string_view)>& each) override {
        if (!refuseListing) return FileSystem::forEachEntry(directory, each);
        errno = EACCES;
        return -1;
    }
};

std::string noticeOn(const platform::CellGrid& cells, const std::string& message) {
    return textAt(cells, 24, 1 + (80 - static_cast<int>(message.size())) / 2, static_cast<int>(message.size()));
}

// Only a name that a readable directory truly lacks means "no exit password". A dangling
// link, or a directory that cannot be listed where the name may be there in another case,
// keeps Escape and F2 shut and says why.
TEST(HostileFiles, AConfigurationThatCannotBeFoundForSureKeepsTheWayOutShut) {
    struct Case {
        const char* name;
        std::function<void()> make;
        bool refuseListing;
        std::string message;
    };
    const Case cases[] = {
        {"a dangling link", [] { ::symlink("/nonexistent/mencfig.ctr", "mencfig.ctr"); }, false,
         "Locked: mencfig.ctr cannot be read: a dangling symbolic link"},
        {"another case in an unlisted directory", [] { ::close(::open("MENCFIG.CTR", O_WRONLY | O_CREAT, 0644)); },
         true, "Locked: mencfig.ctr cannot be read: directory unreadable: Permission denied"},
    };
    for (const Case& c : cases) {
        MenuFixture m;
        c.make();
        FaultyReads files;
        files.refuseListing = c.refuseListing;
        tarvo::MainMenuContext context(m.f.console, files, m.audit,
                                       {m.f.directory.path(), "/opt/menumaint", {}, "", ""});
        m.f.console.setProgramStartSucceeds(true);
        m.f.console.queue({keys::kEscape});
        m.f.console.queueAt("after Escape", {keys::function(2)});
        m.f.console.nameScreen("after F2");  // the read past the script's end
        EXPECT_THROW(tarvo::runMainMenu(context), platform::ScriptExhausted) << c.name;
        EXPECT_TRUE(m.f.console.programStarts().empty()) << c.name;
        for (const char* screen : {"after Escape", "after F2"})
            EXPECT_EQ(noticeOn(m.f.console.screenNamed(screen), c.message), c.message) << c.name << ", " << screen;
    }
}

// The menu reads relative to its working directory. When the directory at its path is
// replaced (a copy moved into its place), the files are read from the path again; when the
// path holds no directory, the way out is shut.
TEST(HostileFiles, AMenuDirectoryReplacedUnderTheMenuIsReadFromItsPathAgain) {
    MenuFixture m;
    const std::string path = m.f.directory.path();
    ASSERT_EQ(::rename(path.c_str(), (path + ".old").c_str()), 0);
    m.f.console.queue({keys::kEscape});
    m.f.console.nameScreen("after Escape");  // the read past the script's end
    EXPECT_THROW(tarvo::runMainMenu(m.context), platform::ScriptExhausted);
    const std::string gone = "Locked: the menu directory is gone: No such file or directory";
    EXPECT_EQ(noticeOn(m.f.console.screenNamed("after Escape"), gone), gone);

    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    std::vector<std::string> values(54);
    values[0] = "N E W";
    values[2] = "Fresh";
    {
        std::FILE* file = std::fopen((path + "/main").c_str(), "wb");
        const std::string bytes = quotedLines(values);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    platform::ScriptedConsole console;
    console.queue({keys::kEscape});
    tarvo::MainMenuContext context(console, m.f.files, m.audit, {path, "/opt/menumaint", {}, "", ""});
    tarvo::runMainMenu(context);  // no configuration in the new directory: Escape leaves
    EXPECT_EQ(textAt(console.visible(), 7, 9, 9), "A)  Fresh");
    char here[4096];
    EXPECT_EQ(std::string(::getcwd(here, sizeof here)), path);
    std::filesystem::remove_all(path + ".old");
}

// A "main" whose reading fails after its first block, just after entry A's description,
// shows no entry: a description is never shown without the password that follows it.
TEST(HostileFiles, AMainMenuReadOnlyInPartShowsNoEntry) {
    MenuFixture m;
    std::string bytes = "\"T I T L E\"\r\n\"\"\r\n";
    const std::string secret = "\"Secret\"\r\n";
    bytes += std::string(65536 - bytes.size() - secret.size(), ' ') + secret;
    bytes += quotedLines(std::vector<std::string>{kAbc}) + std::string(100, ' ');
    m.f.directory.write("main", bytes);
    FaultyReads files;
    files.failLaterReads = true;
    tarvo::MainMenuContext context(m.f.console, files, m.audit, {m.f.directory.path(), "/opt/menumaint", {}, "", ""});
    m.f.console.queueAt("main menu", {"a", keys::kEscape});
    tarvo::runMainMenu(context);
    const auto& cells = m.f.console.screenNamed("main menu");
    EXPECT_EQ(textAt(cells, 7, 9, 10), std::string(10, ' '));
    const std::string message = "main cannot be read: Input/output error";
    EXPECT_EQ(noticeOn(cells, message), message);
    EXPECT_EQ(m.f.console.beeps(), 1);  // A has no entry: no prompt, no sub-menu
    EXPECT_TRUE(m.f.console.queueEmpty());
}

// A message on row 24 goes with the next key, one that only beeps included; a start that
// was refused ("... was not found", "Drive D: is not set up") is no exception.
TEST(SubMenuKeys, ARefusedStartsMessageGoesWithTheNextKey) {
    MenuFixture m;
    m.f.console.recordScreensAtKeys(true);
    m.f.console.queue({"b"});
    m.f.console.type("abc\r");
    m.f.console.queue({"b", "z", keys::kEscape, keys::kEscape});
    tarvo::runMainMenu(m.context);
    const std::string message = "missing was not found in C:\\BIN";
    const auto& screens = m.f.console.screensAtKeys();
    size_t shown = 0;
    while (shown < screens.size() && noticeOn(screens[shown], message) != message) ++shown;
    ASSERT_LT(shown + 1, screens.size()) << "the message never showed";
    EXPECT_EQ(textAt(screens[shown + 1], 24, 2, 78), std::string(78, ' '));
    EXPECT_EQ(m.f.console.beeps(), 2);  // the refused start and Z
}

// The files are read again when the saver ends, as at every drawing of a menu, so an edit
// saved while it was on shows at once.
TEST(ScreenSaver, TheMenuAfterTheSaverIsReadAgain) {
    MenuFixture m;
    m.f.directory.write("mencfig.ctr", configuration({}, "1", ""));
    FaultyFileSystem files;
    tarvo::MainMenuContext context(m.f.console, files, m.audit, {m.f.directory.path(), "/opt/menumaint", {}, "", ""});
    // The clock's minute, the saver, the key that wakes it, Escape.
    m.f.console.queue({platform::kWaitRunsOut, platform::kWaitRunsOut, "x", keys::kEscape});
    tarvo::runMainMenu(context);
    int mainReads = 0;
    for (const Opened& opened : files.opens) mainReads += opened.path == "main";
    EXPECT_EQ(mainReads, 2);
}

// The saver waits for its delay on the monotonic clock: setting the wall clock back (or on)
// while the menu waits changes neither when it comes nor what wakes it.
TEST(ScreenSaver, SettingTheWallClockDoesNotMoveTheSaver) {
    for (std::chrono::seconds shift : {std::chrono::hours(-1), std::chrono::hours(2)}) {
        MenuFixture m;
        m.f.directory.write("mencfig.ctr", configuration({}, "1", ""));
        m.f.console.shiftWallClockAfter(1, shift);
        // From 09:15:30: the wait to the minute, the clock set, then the saver's 30 s.
        m.f.console.queue({platform::kWaitRunsOut});
        m.f.console.queueAt("before the delay", {platform::kWaitRunsOut});
        m.f.console.queueAt("at the delay", {"x", keys::kEscape});
        tarvo::runMainMenu(m.context);
        EXPECT_EQ(rowText(m.f.console.screenNamed("before the delay"), 1).substr(0, 3), cp437("╔══"))
            << "no saver before its delay";
        EXPECT_EQ(rowText(m.f.console.screenNamed("at the delay"), 1).substr(0, 3), std::string(3, ' '))
            << "the saver at its delay";
    }
}

}  // namespace
