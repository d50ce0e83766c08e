// The main menu editor: what typing, moving and Escape do to the screen and to "main".
#include "menumaint/main_menu_editor/main_menu_editor.h"
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menumaint/maintenance_menu/maintenance_menu.h"
#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"
#include "platform/keys.h"
#include "support.h"
#include "textscreen/screen.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

// A file system that can watch and fail the renames with which every save ends.
struct WatchedFiles : platform::FileSystem {
    // Called before the outcome is decided, so a test can look at the screen in the middle of a
    // save, also when that save is about to fail.
    std::function<void()> onRename;
    // How many of the coming renames still fail; each failure takes one off, and at 0 renames
    // reach the real file system again.
    int failuresLeft = 0;
    int renames = 0;
    int rename(const std::string& from, const std::string& to) override {
        ++renames;
        if (onRename) onRename();
        if (failuresLeft > 0) {
            --failuresLeft;
            // Fails the way the C call does, with -1 and the reason in errno.
            errno = ENOSPC;
            return -1;
        }
        return FileSystem::rename(from, to);
    }
};

struct EditorFixture {
    EditorFixture() : program(console, files) {
        menumaint::startUp(program);
        console.recordScreensAtKeys(true);
    }
    TempDirectory directory;
    platform::ScriptedConsole console;
    WatchedFiles files;
    menumaint::MaintenanceContext program;

    // Queues keys: each part is one extended key or a text typed key by key.
    void queue(const std::vector<std::string>& parts) {
        for (const auto& part : parts) {
            if (!part.empty() && part[0] == '\0') {
                console.queue({part});
            } else {
                console.type(part);
            }
        }
    }
    // Names the screen at which the first of `parts` is read, then queues them.
    void queueAt(const std::string& screenName, const std::vector<std::string>& parts) {
        console.nameScreen(screenName);
        queue(parts);
    }
    // Runs the editor as key A of the maintenance menu does, on the keys queued and `parts`.
    void run(const std::vector<std::string>& parts = {}) {
        queue(parts);
        menumaint::drawMaintenanceMenu(program);
        textscreen::setForeground(program, 20);
        textscreen::writeAt(program, 24, 33, "One Moment Please");
        menumaint::main_menu_editor::editMainMenu(program);
        EXPECT_TRUE(console.queueEmpty()) << "the editor returned before its last key";
    }
    // The screen as it stood when the editor read its last key.
    const platform::CellGrid& lastScreen() const { return console.screensAtKeys().back(); }
};

const std::string Enter = keys::kEnter;
const std::string Esc = keys::kEscape;
const std::string Up = keys::kUp;
const std::string Down = keys::kDown;

std::string quoted(const std::vector<std::string>& values) { return quotedLines(values); }

// The 54 values: title, its password slot, then pairs from A on; the rest empty.
std::string mainFile(const std::string& title, std::vector<std::string> entries) {
    // With the title and its slot in front, letter number k, counting A as 0, has its description
    // at entries[2k] and its password at entries[2k + 1]. 2 + 26 * 2 gives the 54 values.
    entries.insert(entries.begin(), {title, ""});
    entries.resize(54);
    return quoted(entries);
}

// The stored form of a one-letter password c: 2c, then c + 32 four times.
std::string storedOne(char c) {
    // For 'a', 97, this gives 194 (C2) and then 129 (81) four times.
    std::string stored(1, static_cast<char>(2 * c));
    stored += std::string(4, static_cast<char>(c + 32));
    return stored;
}

// The stored form of "abc": the code of the first character is added to each of the five
// positions, the unused ones counting as blanks. 97 + 97 is C2, 97 + 98 is C3, 97 + 99 is C4 and
// 97 + 32 is 81.
const std::string kAbcStored = "\xC2\xC3\xC4\x81\x81";

TEST(MainMenuEditor, EscapeAtOnceWritesBackWhatTheFileHeld) {
    EditorFixture f;
    const std::string file = mainFile("M Y   M E N U ", {"Games", kAbcStored, "Mail", ""});
    f.directory.write("main", file);
    f.run({Esc});
    EXPECT_EQ(f.directory.read("main"), file);

    const auto& screen = f.lastScreen();
    EXPECT_EQ(textAt(screen, 6, 7, 17), "Main Menu Title [");
    EXPECT_EQ(textAt(screen, 6, 24, 51), "M Y   M E N U " + std::string(37, '_'));
    EXPECT_EQ(textAt(screen, 6, 75, 1), "]");
    for (int column : {7, 23, 75}) EXPECT_EQ(screen[5][column - 1].foreground, 7) << column;
}

TEST(MainMenuEditor, EscapeShowsTheWaitMessageWhileTheFileIsWritten) {
    EditorFixture f;
    platform::CellGrid seen{};
    platform::Cursor cursor;
    // The rename comes at the end of the save, so the hook catches what the user sees while
    // waiting. It writes through references, so both variables must outlive the run.
    f.files.onRename = [&] {
        seen = f.console.visible();
        cursor = f.console.screen().cursor();
    };
    f.run({"abc", Esc});
    EXPECT_EQ(rowText(seen, 24),
              cp437("║   ") + std::string(28, ' ') + "One Moment Please" + std::string(27, ' ') + cp437("   ║"));
    for (int column = 33; column < 50; ++column) {
        EXPECT_EQ(seen[23][column - 1].foreground, 20) << column;
        EXPECT_EQ(seen[23][column - 1].background, 0) << column;
    }
    EXPECT_FALSE(cursor.visible);
    EXPECT_EQ(f.files.renames, 1);
}

TEST(MainMenuEditor, EnterWalksEveryFieldAndEachValueLandsInItsPlace) {
    EditorFixture f;
    std::vector<std::string> parts{"Title", Enter};
    std::vector<std::string> entries;
    // Four parts for each letter, description and password each ended by Enter. The Enter after
    // Z's password wraps round to the title.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char lower = static_cast<char>(letter + 32);
        parts.insert(parts.end(), {std::string("d") + letter, Enter, std::string(1, lower), Enter});
        entries.push_back(std::string("d") + letter);
        entries.push_back(storedOne(lower));
    }
    parts.push_back(Esc);  // back at the title, with nothing typed there
    f.run(parts);
    EXPECT_EQ(f.directory.read("main"), mainFile("T i t l e ", entries));

    const auto& screen = f.lastScreen();
    EXPECT_EQ(textAt(screen, 6, 24, 51), "T i t l e " + std::string(41, '_'));
    for (int column = 24; column < 34; ++column) EXPECT_EQ(screen[5][column - 1].foreground, 6) << column;
    // A to M stand in rows 9 to 21 from column 12, N to Z in the same rows from column 46: k = 14
    // gives row 9 again. The password's bracket comes 21 columns on, after 19 positions and two
    // blanks.
    for (int k = 1; k <= 26; ++k) {
        const int row = k <= 13 ? 8 + k : k - 5;
        const int description = k <= 13 ? 12 : 46;
        const std::string letter(1, static_cast<char>('A' + k - 1));
        EXPECT_EQ(textAt(screen, row, description, 19), "d" + letter + std::string(17, '_')) << letter;
        EXPECT_EQ(textAt(screen, row, description + 21, 7), "[*____]") << letter;
    }
}

TEST(MainMenuEditor, EnterThroughAllFieldsChangesNothingAndComesBackToTheTitle) {
    EditorFixture f;
    f.directory.write("main", mainFile("Old", {"Games", kAbcStored, "Mail", ""}));
    // 53 is the title plus 26 descriptions and 26 passwords, so the last Enter lands on the title
    // again and "X" replaces "Old".
    f.run({std::string(53, '\r'), "X", Enter, Esc});
    EXPECT_EQ(f.directory.read("main"), mainFile("X ", {"Games", kAbcStored, "Mail", ""}));
    EXPECT_EQ(f.console.beeps(), 0);
}

TEST(MainMenuEditor, AFullFieldMovesOnWithoutEnter) {
    EditorFixture f;
    // The 19th character fills A's description and the 5th its password, so "b" already falls into
    // B's description.
    f.run({Down, "abcdefghijklmnopqrs", "12345", "b", Esc});
    EXPECT_EQ(f.directory.read("main"), mainFile("", {"abcdefghijklmnopqrs", "\x62\x63\x64\x65\x66", "b", ""}));
}

// Spacing doubles the length: 25 characters become 50 and fit the 51 positions, 26 would need 52
// and stay as typed.
TEST(MainMenuEditor, ShortTitlesAreSpacedAndLongerOnesKeptAsTyped) {
    const std::string ten = "0123456789";
    const std::string twentyFive = "abcdefghijklmnopqrstuvwxy";
    const std::string twentySix = twentyFive + "z";
    const std::string fiftyOne = twentySix + twentyFive;
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"A", "A "},
        {ten, "0 1 2 3 4 5 6 7 8 9 "},
        {twentyFive, "a b c d e f g h i j k l m n o p q r s t u v w x y "},
        {twentySix, twentySix},
        {fiftyOne, fiftyOne},
        {" ", ""},
    };
    // The title's password slot, which no field edits, is kept unless the title is erased.
    auto withTitlePassword = [](const std::string& title, const std::string& password) {
        std::vector<std::string> values{title, password};
        values.resize(54);
        return quoted(values);
    };
    for (const auto& c : cases) {
        EditorFixture f;
        f.directory.write("main", withTitlePassword("old title", kAbcStored));
        // A title of 51 characters ends its field by itself, so it gets no Enter.
        f.run({c.typed, c.typed.size() < 51 ? Enter : "", Esc});
        EXPECT_EQ(f.directory.read("main"), withTitlePassword(c.stored, c.stored.empty() ? "" : kAbcStored)) << c.typed;
        if (c.stored.size() <= 51) {
            // The erase mark is still a blank on the screen when Escape is read; only the save
            // turns it into an empty title.
            std::string shown = c.typed == " " ? " " : c.stored;
            EXPECT_EQ(textAt(f.lastScreen(), 6, 24, 51), shown + std::string(51 - shown.size(), '_')) << c.typed;
        }
    }
}

TEST(MainMenuEditor, EraseMarksShowAsABlankAndEmptyTheEntryOrThePassword) {
    EditorFixture f;
    f.directory.write("main", mainFile("", {"Games", kAbcStored, "Mail", storedOne('x')}));
    f.run({Down, " ", Enter, Enter, Enter, " ", Enter, Esc});
    EXPECT_EQ(f.directory.read("main"), mainFile("", {"", "", "Mail", ""}));
    const auto& screen = f.lastScreen();
    EXPECT_EQ(textAt(screen, 9, 12, 28), " " + std::string(18, '_') + "  [_____]");
    EXPECT_EQ(textAt(screen, 10, 12, 28), "Mail" + std::string(15, '_') + "  [*____]");
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].text, "");
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, "");
}

TEST(MainMenuEditor, ShiftTabDropsWhatWasTyped) {
    EditorFixture f;
    const std::string file = mainFile("", {"Games", kAbcStored});
    f.directory.write("main", file);
    // The first Shift+Tab goes from A's password back to its description, the second to the title,
    // and both typed texts are lost on the way.
    f.run({Down, Enter, "zz", keys::kShiftTab, "qq", keys::kShiftTab, Esc});
    EXPECT_EQ(f.directory.read("main"), file);
}

TEST(MainMenuEditor, UpAndDownCrossBetweenTheHalvesAndWrapAround) {
    EditorFixture f;
    // Up from the title reaches Z's description, and two Downs lead over the title to A. Twelve
    // more reach M and the next one N, in the right half. From N's password Up goes to M's
    // password, not to a description.
    std::vector<std::string> parts{Up, "z", Down, Down};
    for (int k = 1; k < 13; ++k) parts.push_back(Down);
    parts.insert(parts.end(), {Down, "n", Enter, "p", Up, "m", Down, Down, Down, Esc});
    f.run(parts);
    std::vector<std::string> entries(52);
    entries[2 * 12 + 1] = storedOne('m');
    entries[2 * 13] = "n";
    entries[2 * 13 + 1] = storedOne('p');
    entries[2 * 25] = "z";
    EXPECT_EQ(f.directory.read("main"), mainFile("", entries));
}

// The sub-menu editor's page keys end its fields; left on either page, they end none here.
TEST(MainMenuEditor, FunctionKeysEndNoFieldWhateverPageTheSubMenuEditorLeft) {
    for (int mode : {1, 2}) {
        EditorFixture f;
        f.console.queue(mode == 2 ? std::vector<std::string>{keys::kF10, Esc} : std::vector<std::string>{Esc});
        menumaint::sub_menu_editor::SubMenuVisit visit{"Q", "Tools", {}};
        menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
        ASSERT_EQ(visit.page, mode);
        f.run({Down, "a", keys::kF10, keys::kF1, "b", Enter, Esc});
        EXPECT_EQ(f.directory.read("main"), mainFile("", {"ab", ""})) << mode;
        EXPECT_EQ(f.console.beeps(), 2) << mode;
    }
}

TEST(MainMenuEditor, AFailedSaveShowsWhyKeepsTheValuesAndEscapeLeaves) {
    EditorFixture f;
    std::filesystem::create_directory(f.directory.path() + "/main");
    // Escape fails; "x" goes back to the password of A; Escape fails again; Escape leaves.
    f.queue({"Tit", Enter, "Games", Enter, "pw", Esc});
    f.queueAt("first failure", {"x"});
    f.queueAt("back at the field", {Esc});
    f.queueAt("second failure", {Esc});
    f.run();
    ASSERT_EQ(f.console.keysRead(), 16) << "each key queued read once, and no more";
    const auto& failure = f.console.screenNamed("first failure");
    EXPECT_EQ(textAt(failure, 24, 2, 32), "Unsaved main: not a regular file");
    EXPECT_EQ(textAt(failure, 24, 33, 17).find("One Moment"), std::string::npos);

    // Back at the field, the hint line is as the list drew it.
    const auto& editing = f.console.screenNamed("back at the field");
    EXPECT_EQ(rowText(editing, 24),
              cp437("║     To erase a line, place a space in the first position and press enter.    ║"));
    for (int column = 7; column <= 75; ++column) EXPECT_EQ(editing[23][column - 1].foreground, 4) << column;
    EXPECT_EQ(textAt(editing, 9, 12, 28), "Games" + std::string(14, '_') + "  [**___]");
    EXPECT_EQ(textAt(f.console.screenNamed("second failure"), 24, 2, 14), "Unsaved main: ");

    const menufiles::MainMenu& menu = f.program.mainMenu->menu;
    EXPECT_EQ(menu.title.text, "T i t ");
    EXPECT_EQ(menu.entries[0].text, "Games");
    EXPECT_EQ(menu.entries[0].password, "pw");
    EXPECT_TRUE(std::filesystem::is_directory(f.directory.path() + "/main"));
    EXPECT_EQ(f.directory.names().size(), 1u) << "no temporary file left";
}

TEST(MainMenuEditor, ASaveTriedAgainAfterAFailureWritesTheFile) {
    EditorFixture f;
    f.directory.write("main", mainFile("", {"Games", kAbcStored, "Mail", ""}));
    f.files.failuresLeft = 1;
    // The password is encoded once and B's erase mark applied once, by the save that worked.
    f.run({"Tit", Enter, Enter, "pw", Enter, " ", Esc, "x", Esc});
    EXPECT_EQ(f.files.renames, 2);
    EXPECT_EQ(f.directory.read("main"), mainFile("T i t ", {"Games", "\xE0\xE7\x90\x90\x90", "", ""}));
}

TEST(MainMenuEditor, KeyAOfTheMaintenanceMenuEditsAndComesBackToTheMenu) {
    EditorFixture f;
    f.console.type("aMenu");
    // The first Escape saves and leaves the editor, the second leaves the maintenance menu, which
    // ends in the exception expected below.
    f.console.queue({Esc, Esc});
    f.console.setProgramStartSucceeds(true);
    EXPECT_THROW(menumaint::runMaintenanceMenu(f.program), platform::ProgramReplaced);
    EXPECT_EQ(f.directory.read("main"), mainFile("M e n u ", {}));
    const auto& menuAgain = f.console.screensAtKeys().back();
    EXPECT_EQ(textAt(menuAgain, 3, 26, 31), "M E N U   M A I N T E N A N C E");
    // Neither the wait message nor the editor's hint may remain in the row.
    EXPECT_EQ(textAt(menuAgain, 24, 2, 78), std::string(78, ' '));
}

}  // namespace
