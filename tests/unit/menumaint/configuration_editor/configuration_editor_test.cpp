// The configuration editor: its screen cell by cell, and what its keys do to the saved files.
#include "menumaint/configuration_editor/configuration_editor.h"
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "failing_files.h"
#include "menumaint/context/save_failure.h"
#include "platform/keys.h"
#include "support.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

std::string fileOf(const std::vector<std::string>& values) { return quotedLines(values); }

// Path, text, inner-box, titles, time/date, outer-box, background, delay, stored password.
const std::vector<std::string> kStoredValues = {"C:\\MENU\\SYS",       "7", "1", "14", "11", "9", "", "15",
                                                "\xC2\xC3\xC4\x81\x81"};
const std::string kStoredFile = fileOf(kStoredValues);

// Written from the screen's coordinates with the stored values above.
const char* const kColourRows[25] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║               R A D U Z A Z E R I Z I   C O N F I G U R A T I O N            ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║          ╔═══════════════════════════════════════════════════════════╗       ║",
    "║          ║                                                           ║       ║",
    "║          ║ Path for QUILLANBROOK [C:\\MENU\\SYS______________________] ║       ║",
    "║          ║                                                           ║       ║",
    "║          ║ Exit To DOS/Configuration Password [_____]                ║       ║",
    "║          ║                                                           ║       ║",
    "║          ║ Delay for Screen Saver [15]                               ║       ║",
    "║          ║                                                           ║       ║",
    "║          ╚═══════════════════════════════════════════════════════════╝       ║",
    "║                                                                              ║",
    "║          ╔══════╦════════════════════╦═══════════════════════════════╗       ║",
    "║          ║Colors║ █ 1  █ 2  █ 3  █ 4 ║ Text     [7_] Time/Date  [11] ║       ║",
    "║          ╠══════╝ █ 5  █ 6  █ 7  █ 8 ║ Iner-box [1_] Outer-box  [9_] ║       ║",
    "║          ║   █ 9  █ 10 █ 11 █ 12 █ 13║ Titles   [14] Background [__] ║       ║",
    "║          ╚═══════════════════════════╩═══════════════════════════════╝       ║",
    "║                                                                              ║",
    "║                              UPDATE FILE [ESC]                               ║",
    "║                                                                              ║",
    "║  To erase the password, place a space in the first position and press enter. ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Without colours the section of rows 16 to 20 is not drawn at all.
std::string expectedRow(int row, bool monochrome) {
    if (monochrome && row >= 16 && row <= 20) return cp437("║") + std::string(78, ' ') + cp437("║");
    return cp437(kColourRows[row - 1]);
}

struct Colour {
    int foreground;
    int background;
};

// The palette: each block on background 1, its number in 7 on 0 right of it.
struct PaletteBlock {
    int row, column, colour, numberLength;
};
const PaletteBlock kPalette[13] = {
    {17, 21, 1, 2}, {17, 26, 2, 2}, {17, 31, 3, 2},  {17, 36, 4, 2},  {18, 21, 5, 2},  {18, 26, 6, 2},  {18, 31, 7, 2},
    {18, 36, 0, 2}, {19, 16, 9, 2}, {19, 21, 12, 3}, {19, 26, 13, 3}, {19, 31, 14, 3}, {19, 36, 15, 3},
};

// The colour of each written cell, by region; blanks are checked for their background only.
Colour expectedColour(int row, int column, bool monochrome) {
    auto within = [&](int r, int from, int to) { return row == r && column >= from && column <= to; };
    const int frame = monochrome ? 2 : 1;
    if (within(3, 17, 67)) return {6, 0};
    if (within(8, 37, 69) || within(10, 50, 54) || within(12, 38, 39)) return {6, 0};
    if (within(8, 14, 70) || within(10, 14, 55) || within(12, 14, 40)) return {7, 0};
    if (!monochrome && row >= 17 && row <= 19) {
        if (within(row, 52, 53) || within(row, 68, 69)) return {6, 0};
        if (within(row, 42, 54) || within(row, 56, 70) || within(17, 13, 18)) return {7, 0};
        for (const auto& block : kPalette) {
            if (row != block.row) continue;
            if (column == block.column) return {block.colour, 1};
            if (column > block.column && column <= block.column + block.numberLength) return {7, 0};
        }
    }
    if (within(22, 32, 42)) return {6, 0};
    if (within(22, 43, 48)) return {14, 0};
    if (within(24, 4, 78)) return {4, 0};
    return {frame, 0};
}

void expectScreen(const platform::CellGrid& cells, bool monochrome) {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(cells, row), expectedRow(row, monochrome)) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            const auto& cell = cells[row - 1][column - 1];
            const Colour expected = expectedColour(row, column, monochrome);
            EXPECT_EQ(cell.background, expected.background) << row << "," << column;
            if (cell.code != ' ') {
                EXPECT_EQ(cell.foreground, expected.foreground) << row << "," << column;
            }
        }
    }
}

TEST(ConfigurationEditor, DrawsEveryPartAtItsPlaceAndColour) {
    Fixture f;
    f.directory.write("mencfig.ctr", kStoredFile);
    f.console.queue({keys::kEscape});
    menumaint::configuration_editor::editConfiguration(f.program);
    expectScreen(f.console.visible(), false);
}

TEST(ConfigurationEditor, MonochromeDisplayHasNoColourSection) {
    Fixture f(7);
    f.directory.write("mencfig.ctr", kStoredFile);
    f.console.queue({keys::kEscape});
    menumaint::configuration_editor::editConfiguration(f.program);
    expectScreen(f.console.visible(), true);
}

// The stored values with some of them replaced: {line (1 to 9), value}.
std::string storedFileWith(const std::vector<std::pair<int, std::string>>& changes) {
    std::vector<std::string> values = kStoredValues;
    for (const auto& [line, value] : changes) values[static_cast<size_t>(line - 1)] = value;
    return fileOf(values);
}

struct KeysCase {
    const char* what;
    std::vector<std::string> keys;
    std::string expectedFile;
    std::vector<int> beepsAtKey;  // how many keys had been read at each beep
    int videoMode = 3;
};

// Keys from a script: a key with a scan code stays one key, any other text is typed character by
// character ("\r" is Enter, "\x1b" Escape).
std::vector<std::string> script(std::initializer_list<std::string> parts) {
    std::vector<std::string> keyList;
    for (const auto& part : parts) {
        if (!part.empty() && part[0] == '\0') {
            keyList.push_back(part);
            continue;
        }
        for (char c : part) keyList.push_back(std::string(1, c));
    }
    return keyList;
}

TEST(ConfigurationEditor, KeysMoveThroughTheFieldsAndChecksRefuseOutOfRangeValues) {
    const std::string enter = keys::kEnter, escape = keys::kEscape, up = keys::kUp, down = keys::kDown;
    const std::string back = keys::kShiftTab;
    const KeysCase cases[] = {
        {"Escape at once", script({escape}), kStoredFile, {}},
        {"Shift+Tab from the path goes to the background; Up and Down move on; Shift+Tab drops what was typed",
         script({back, "13", "A", down, "pw", up, "5", enter, "2", back, escape}),
         storedFileWith({{1, "A"}, {7, "13"}, {8, "5"}, {9, "\xE0\xE7\x90\x90\x90"}}),
         {}},
        {"a delay of 0 is refused with Enter, then left untyped",
         script({enter, enter, "0", enter, enter, escape}),
         kStoredFile,
         {4}},
        {"a refused delay refuses Escape too; the field is edited again",
         script({enter, enter, "0", escape, "99", escape}),
         storedFileWith({{8, "99"}}),
         {4}},
        {"a delay that does not begin with a number is refused",
         script({back, back, back, back, back, back, back, "x", down, escape}),
         kStoredFile,
         {9}},
        {"colours: 14 refused and not taken, 12 fills and moves on, Up with nothing typed refused, "
         "0 and x taken with Enter, 0 taken with Escape",
         script({enter, enter, enter, "14", enter, "12", up, "0", enter, "x", enter, "0", escape}),
         storedFileWith({{3, "12"}, {4, "0"}, {5, "x"}, {6, "0"}}),
         {5, 9}},
        {"a colour left with Down and nothing typed is refused",
         script({back, down, "3", down, escape}),
         storedFileWith({{7, "3"}}),
         {2}},
        {"the password erased with one blank", script({enter, " ", enter, escape}), storedFileWith({{9, ""}}), {}},
        {"a password of blanks stores none", script({enter, "   ", enter, escape}), storedFileWith({{9, ""}}), {}},
        {"the path erased with one blank", script({" ", enter, escape}), storedFileWith({{1, ""}}), {}},
        {"F10 and F1 end no field",
         script({keys::kF10, keys::kF1, "Z:", keys::kF10, escape}),
         storedFileWith({{1, "Z:"}}),
         {1, 2, 5}},
        {"monochrome: Enter in the delay goes to the path, Shift+Tab in the path to the delay",
         script({enter, enter, enter, "P", back, "20", "Q", escape}),
         storedFileWith({{1, "Q"}, {8, "20"}}),
         {},
         7},
    };
    for (const auto& c : cases) {
        Fixture f(c.videoMode);
        f.directory.write("mencfig.ctr", kStoredFile);
        f.console.queue(c.keys);
        menumaint::configuration_editor::editConfiguration(f.program);
        EXPECT_TRUE(f.console.queueEmpty()) << c.what;
        EXPECT_EQ(f.directory.read("mencfig.ctr"), c.expectedFile) << c.what;
        EXPECT_EQ(f.console.beepsAtKey(), c.beepsAtKey) << c.what;
    }
}

TEST(ConfigurationEditor, ATypedPathWritesTheBatchFile) {
    Fixture f;
    f.console.queue(script({"C:\\MENU\\SYS", keys::kEscape}));
    menumaint::configuration_editor::editConfiguration(f.program);
    EXPECT_EQ(f.directory.read("menu.bat"), "echo off\r\nC:\r\ncd \\MENU\\SYS\r\nTARVO\r\nMENUMAIN.BAT\r\n");
    EXPECT_EQ(f.directory.read("mencfig.ctr"), fileOf({"C:\\MENU\\SYS", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(f.console.screen().cursor().visible);
}

TEST(ConfigurationEditor, RefusedDelayShowsUnderscoresAndARefusedColourStaysAsTyped) {
    Fixture f;
    f.directory.write("mencfig.ctr", kStoredFile);
    f.console.queue({keys::kEnter, keys::kEnter, "0", keys::kEnter});
    f.console.queueAt("after the refused 0", {"5", keys::kEnter, "1", "4"});
    f.console.queueAt("after the refused 14", {keys::kEscape});
    menumaint::configuration_editor::editConfiguration(f.program);
    // After the refused "0": the delay's positions are two underscores in 6 on 0.
    const auto& refusedDelay = f.console.screenNamed("after the refused 0");
    EXPECT_EQ(textAt(refusedDelay, 12, 38, 2), "__");
    EXPECT_EQ(refusedDelay[11][37].foreground, 6);
    EXPECT_EQ(refusedDelay[11][37].background, 0);
    // After the refused "14": the text colour still shows it as typed, in 14 on 8.
    const auto& refusedColour = f.console.screenNamed("after the refused 14");
    EXPECT_EQ(textAt(refusedColour, 17, 52, 2), "14");
    EXPECT_EQ(refusedColour[16][51].foreground, 14);
    EXPECT_EQ(refusedColour[16][51].background, 0);  // background 8 shows as black
    EXPECT_EQ(f.directory.read("mencfig.ctr"), storedFileWith({{8, "5"}}));
}

TEST(ConfigurationEditor, PasswordIsMaskedAndTextLeftWithShiftTabStaysShown) {
    Fixture f;
    f.console.queue({keys::kEnter, "a", "b", "c", keys::kEnter});
    f.console.queueAt("in the delay", {"9", keys::kShiftTab});
    f.console.queueAt("back in the password", {keys::kEscape});
    menumaint::configuration_editor::editConfiguration(f.program);
    EXPECT_EQ(textAt(f.console.screenNamed("in the delay"), 10, 50, 5), "***__");
    EXPECT_EQ(textAt(f.console.screenNamed("back in the password"), 12, 38, 2), "9_");
    EXPECT_EQ(f.directory.read("mencfig.ctr"), fileOf({"", "", "", "", "", "", "", "", "\xC2\xC3\xC4\x81\x81"}));
}

TEST(ConfigurationEditor, StoredValuesLongerThanTheirFieldsAreDrawnWhole) {
    Fixture f;
    f.directory.write("mencfig.ctr", fileOf({std::string(40, 'p'), "123", "", "", "", "", "", "4567"}));
    f.console.queue({keys::kEscape});
    menumaint::configuration_editor::editConfiguration(f.program);
    const auto& cells = f.console.visible();
    EXPECT_EQ(textAt(cells, 8, 37, 40), std::string(40, 'p'));
    EXPECT_EQ(textAt(cells, 12, 38, 4), "4567");
    EXPECT_EQ(textAt(cells, 17, 52, 3), "123");
    // Nothing was typed: the long values are written back whole.
    EXPECT_EQ(f.directory.read("mencfig.ctr"), fileOf({std::string(40, 'p'), "123", "", "", "", "", "", "4567", ""}));
}

// The record lives for the run: a second visit shows what the first saved wherever the file,
// cut short by hand in between, no longer supplies a value; a supplied empty value still counts.
TEST(ConfigurationEditor, ASecondVisitShowsTheRecordWhereTheFileIsShort) {
    Fixture f;
    f.console.queue(script({"C:\\A", keys::kEnter, "pw", keys::kEnter, "5", keys::kEnter, "3", keys::kEnter, "12",
                            keys::kEnter, "4", keys::kEnter, keys::kEnter, "6", keys::kEscape}));
    menumaint::configuration_editor::editConfiguration(f.program);
    ASSERT_TRUE(f.console.queueEmpty());
    f.directory.write("mencfig.ctr", fileOf({"D:\\X", "7", "", "9"}));

    f.console.queue({keys::kEscape});
    menumaint::configuration_editor::editConfiguration(f.program);
    const auto& cells = f.console.visible();
    EXPECT_EQ(textAt(cells, 8, 37, 5), "D:\\X_");
    EXPECT_EQ(textAt(cells, 10, 50, 5), "_____");
    EXPECT_EQ(textAt(cells, 12, 38, 2), "5_");
    EXPECT_EQ(textAt(cells, 17, 52, 2), "7_");
    EXPECT_EQ(textAt(cells, 18, 52, 2), "__");
    EXPECT_EQ(textAt(cells, 19, 52, 2), "9_");
    EXPECT_EQ(textAt(cells, 17, 68, 2), "4_");
    EXPECT_EQ(textAt(cells, 18, 68, 2), "__");
    EXPECT_EQ(textAt(cells, 19, 68, 2), "6_");
    EXPECT_EQ(f.directory.read("mencfig.ctr"),
              fileOf({"D:\\X", "7", "", "9", "4", "", "6", "5", "\xE0\xE7\x90\x90\x90"}));
}

// A program whose saves can be made to fail, in a fresh directory holding the stored file.
struct ConfigurationEditorFailedSave : ::testing::Test {
    TempDirectory directory;
    platform::ScriptedConsole console;
    FailingFiles files;
    menumaint::MaintenanceContext program{console, files};

    void SetUp() override {
        menumaint::startUp(program);
        directory.write("mencfig.ctr", kStoredFile);
    }
    std::string row24(const std::string& screen) const { return rowText(console.screenNamed(screen), 24); }
};

const std::string kHintRow =
    cp437("║") + "  To erase the password, place a space in the first position and press enter. " + cp437("║");

const std::string kDirectoryRefuses = "directory: " + std::string(std::strerror(EACCES));

std::string messageRow(const std::string& file, const std::string& reason = kDirectoryRefuses) {
    const std::string message = menumaint::failedSaveMessage({false, file, reason});
    // The message over the whole inside of the row: nothing of the hint stays beside it.
    return cp437("║") + message + std::string(78 - message.size(), ' ') + cp437("║");
}

TEST_F(ConfigurationEditorFailedSave, GoesBackToTheSameFieldWithTypedTextsKeptThenLeavesOnEscape) {
    files.failRenameTo = {"menu.bat"};
    console.queue(script({"D:\\X", keys::kEnter, keys::kEscape}));
    console.queueAt("first failure", {"k"});
    console.queueAt("back in the password", script({"xyz", keys::kEnter, keys::kEscape}));
    console.queueAt("second failure", {keys::kEscape});
    menumaint::configuration_editor::editConfiguration(program);
    EXPECT_TRUE(console.queueEmpty());
    // A key is read by the message, the next back in the password field with the hint redrawn.
    EXPECT_EQ(row24("first failure"), messageRow("menu.bat"));
    EXPECT_EQ(row24("back in the password"), kHintRow);
    EXPECT_EQ(console.screenNamed("back in the password")[23][3].foreground, 4);
    EXPECT_EQ(row24("second failure"), messageRow("menu.bat"));
    // Each attempt still wrote the configuration file, with the path typed before the first.
    EXPECT_EQ(directory.read("mencfig.ctr"), storedFileWith({{1, "D:\\X"}, {9, "\xF0\xF1\xF2\x98\x98"}}));
    EXPECT_FALSE(directory.exists("menu.bat"));
    EXPECT_EQ(program.configuration.systemPath, "C:\\MENU\\SYS");
}

// Both messages are shown whatever the first is answered with; the answer to the second decides.
TEST_F(ConfigurationEditorFailedSave, BothFilesFailingAreReportedOneAfterTheOther) {
    files.failRenameTo = {"menu.bat", "mencfig.ctr"};
    const std::string escape = keys::kEscape;
    console.queue(script({"D:\\X", escape}));
    console.queueAt("first menu.bat", {"k"});
    console.queueAt("first mencfig.ctr", {"k"});
    console.queueAt("back in the path", {escape});
    console.queueAt("second menu.bat", {escape});
    console.queueAt("second mencfig.ctr", {"k"});
    console.queueAt("back in the path again", {escape});
    console.queueAt("third menu.bat", {"k"});
    console.queueAt("third mencfig.ctr", {escape});
    menumaint::configuration_editor::editConfiguration(program);
    EXPECT_TRUE(console.queueEmpty());
    ASSERT_EQ(console.keysRead(), 13);
    EXPECT_EQ(row24("first menu.bat"), messageRow("menu.bat"));
    EXPECT_EQ(row24("first mencfig.ctr"), messageRow("mencfig.ctr"));
    EXPECT_EQ(row24("back in the path"), kHintRow);
    EXPECT_EQ(row24("second menu.bat"), messageRow("menu.bat"));
    EXPECT_EQ(row24("second mencfig.ctr"), messageRow("mencfig.ctr"));  // Escape at the first did not hide it
    EXPECT_EQ(row24("back in the path again"), kHintRow);
    EXPECT_EQ(row24("third menu.bat"), messageRow("menu.bat"));
    EXPECT_EQ(row24("third mencfig.ctr"), messageRow("mencfig.ctr"));
    EXPECT_EQ(directory.read("mencfig.ctr"), kStoredFile);
    EXPECT_EQ(program.configuration.systemPath, "C:\\MENU\\SYS");
}

// A file that is there but cannot be read gave the editor none of its values: it is not
// replaced by them, and each attempt says why; the batch file is written all the same.
TEST_F(ConfigurationEditorFailedSave, AFileThatCannotBeReadIsNotReplaced) {
    files.failReadOf = {"mencfig.ctr"};
    console.queueAt("the screen", script({"D:\\X", keys::kEscape}));
    console.queueAt("first failure", {"k"});
    console.queueAt("back in the path", {keys::kEscape});
    console.queueAt("second failure", {keys::kEscape});
    menumaint::configuration_editor::editConfiguration(program);
    EXPECT_TRUE(console.queueEmpty());
    ASSERT_EQ(console.keysRead(), 8);
    EXPECT_EQ(textAt(console.screenNamed("the screen"), 12, 38, 2), "__");  // the stored delay was not read
    const std::string reason = "read: " + std::string(std::strerror(EACCES));
    EXPECT_EQ(row24("first failure"), messageRow("mencfig.ctr", reason));
    EXPECT_EQ(row24("back in the path"), kHintRow);
    EXPECT_EQ(row24("second failure"), messageRow("mencfig.ctr", reason));
    EXPECT_EQ(directory.read("mencfig.ctr"), kStoredFile);
    EXPECT_EQ(directory.read("menu.bat"), "echo off\r\nD:\r\ncd \\X\r\nTARVO\r\nMENUMAIN.BAT\r\n");
}

}  // namespace
