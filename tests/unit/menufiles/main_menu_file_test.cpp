// The main menu file "main": 54 quoted values, loaded with and without decoding, saved with
// the erase marks applied and the passwords encoded.
#include "menufiles/main_menu_file.h"
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support.h"

namespace {

using namespace testing_support;

std::string quoted(const std::vector<std::string>& values) { return quotedLines(values); }

// The 54 values of a file: title and its password slot, then 26 pairs; `entries` fills the
// first pairs, every later value is empty.
std::string mainFile(const std::string& title, const std::vector<std::string>& entries) {
    // The title's password slot is always empty here, so a test that compares against this file
    // also expects the title to have no password.
    std::vector<std::string> values{title, ""};
    values.insert(values.end(), entries.begin(), entries.end());
    // Pads with empty strings up to 54, which is 2 title values and 26 pairs. For example, {"A",
    // stored} gives 4 values followed by 50 empty ones. More than 52 values in `entries` would be
    // cut off without notice.
    values.resize(54);
    return quoted(values);
}

// "abc" as the file holds it. The password is padded with blanks to five characters, then 97, the
// code of its first character, is added to each: 97, 98, 99, 32, 32 become 194, 195, 196, 129,
// 129.
const std::string kAbcStored = "\xC2\xC3\xC4\x81\x81";

TEST(MainMenuFile, SavingAnEmptyMenuWrites54EmptyValues) {
    Fixture f;
    // Nothing was loaded or typed before this save, so the menu is still as the fixture made it.
    // Unused pairs are written too, because a reader tells the values apart only by their
    // position.
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), quoted(std::vector<std::string>(54)));
}

// Uses the first and the last of the 26 pairs, so a shift anywhere between them shows up in the
// compared bytes.
TEST(MainMenuFile, SavesStoredPasswordsAndLoadsThemBackPadded) {
    Fixture f;
    auto& menu = f.program.mainMenu;
    menu->menu.title.text = "T i t l e ";
    menu->menu.entries[0].text = "Games";
    menu->menu.entries[0].password = "abc";
    menu->menu.entries[25].text = "Zed, with a comma";
    // Seven characters, two more than the stored form holds. The save keeps "abcde" and drops the
    // rest.
    menu->menu.entries[25].password = "abcdefg";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);

    std::vector<std::string> values{"T i t l e ", "", "Games", kAbcStored};
    // Title, its password slot and the first pair make 4 values. Growing to 52 adds 24 empty
    // pairs, so the two values pushed next land in places 53 and 54, the last pair.
    values.resize(52);
    values.push_back("Zed, with a comma");
    // "abcde" is 97 to 101, and adding the first character's 97 gives 194 to 198.
    values.push_back("\xC2\xC3\xC4\xC5\xC6");
    const std::string expected = quoted(values);
    EXPECT_EQ(f.directory.read("main"), expected);
    EXPECT_EQ(menu->menu.entries[0].password, kAbcStored) << "the tables hold the saved state";

    // `menu` is a reference to this member, so the checks below see the newly loaded values and
    // not the ones typed above.
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    EXPECT_EQ(menu->menu.title.text, "T i t l e ");
    EXPECT_EQ(menu->menu.entries[0].text, "Games");
    // The padding is part of what was stored and is not removed on loading, so "abc" returns with
    // two blanks.
    EXPECT_EQ(menu->menu.entries[0].password, "abc  ");
    EXPECT_EQ(menu->menu.entries[25].text, "Zed, with a comma");
    EXPECT_EQ(menu->menu.entries[25].password, "abcde");

    // Saving what was loaded stores the same bytes again.
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    // The loaded passwords are already five characters long, so padding and cutting change nothing
    // the second time.
    EXPECT_EQ(f.directory.read("main"), expected);
}

// A hand-edited stored form may decode to characters above 127, whose stored form would
// pass 255: saved unchanged it must stay the password it was, not wrap round to another.
TEST(MainMenuFile, AStoredPasswordWithoutAStoredFormOfItsPlainOneIsSavedAsTheFileHeldIt) {
    Fixture f;
    // Five bytes of 255 load as five characters of 128. Encoding those again would need 128 + 128
    // = 256, one more than a byte can hold.
    const std::string unstorable = "\xFF\xFF\xFF\xFF\xFF";
    // The second pair has an ordinary stored password, to show that one unstorable password does
    // not affect how its neighbour is saved.
    const std::string file = mainFile("T", {"A", unstorable, "B", kAbcStored});
    f.directory.write("main", file);
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, std::string(5, '\x80'));
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), file);

    // Loads again so that the change below is made to a password that came from the file, as it
    // would be in the editor.
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    f.program.mainMenu->menu.entries[0].password = "abc";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), mainFile("T", {"A", kAbcStored, "B", kAbcStored})) << "a new one is stored";
}

// A stored password of other than five characters is no password anyone can type, in the
// main menu program too: the editor keeps its bytes, where decoding and storing it again
// would make it a password that can be typed. Once changed, the new one is stored.
TEST(MainMenuFile, AStoredPasswordThatIsNotFiveCharactersIsSavedByteForByte) {
    Fixture f;
    // Seven bytes and two bytes, one on each side of the five that a stored password has.
    const std::string longer = kAbcStored + "\x81\x81", shorter = "\xC2\xC3",
                      file = mainFile("T", {"A", longer, "B", shorter});
    f.directory.write("main", file);
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), file);

    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    // Changes only the second entry. The first must still come out with its seven bytes, so the
    // choice between keeping and encoding is made for each password by itself.
    f.program.mainMenu->menu.entries[1].password = "abc";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), mainFile("T", {"A", longer, "B", kAbcStored}));
}

// An erase mark is a value of exactly one blank. On saving it becomes an empty value, both in the
// file and in the tables.
TEST(MainMenuFile, EraseMarksEmptyTheirValuesAndAnErasedEntryLosesItsPassword) {
    Fixture f;
    auto& menu = f.program.mainMenu;
    menu->menu.title.text = " ";
    // This password has no mark of its own. It goes because the title's text is erased, just as
    // "abc" goes with the first entry below.
    menu->menu.title.password = "old";
    menu->menu.entries[0].text = " ";
    menu->menu.entries[0].password = "abc";
    menu->menu.entries[1].text = "Kept";
    // A mark in the password alone removes only the password, and the text "Kept" stays.
    menu->menu.entries[1].password = " ";
    menu->menu.entries[2].text = " leading blank";
    // The first character is a blank, so 32 is added to each character here, where "abc" adds 97.
    menu->menu.entries[2].password = "  x";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);

    // "  x" is no erase mark: 32 padded to 32, 32, 120, 32, 32 is stored as 64, 64, 152, 64, 64.
    EXPECT_EQ(f.directory.read("main"), mainFile("", {"", "", "Kept", "", " leading blank", "@@\x98@@"}));
    // The save also changes the tables in memory, so the editor shows the same values that a new
    // load would give.
    for (const menufiles::MainMenuLine* line : {&menu->menu.title, &menu->menu.entries[0]}) {
        EXPECT_EQ(line->text, "");
        EXPECT_EQ(line->password, "");
    }
    EXPECT_EQ(menu->menu.entries[1].password, "");
}

TEST(MainMenuFile, LoadsValuesAsTheyStandWithoutCuttingOrTrimming) {
    Fixture f;
    // Long values must survive loading whole. The sub-menu loader, in contrast, cuts its values to
    // fixed lengths.
    const std::string longTitle(60, 'T');
    const std::string longDescription = "  a description of thirty chars";
    f.directory.write("main", mainFile(longTitle, {longDescription, "", "B ", ""}));
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    const auto& menu = f.program.mainMenu;
    EXPECT_EQ(menu->menu.title.text, longTitle);
    EXPECT_EQ(menu->menu.entries[0].text, longDescription);
    // The blank at the end survives because the file holds the value in quotes. An unquoted value
    // would lose it.
    EXPECT_EQ(menu->menu.entries[1].text, "B ");
    EXPECT_EQ(menu->menu.entries[0].password, "");
}

TEST(MainMenuFile, AShortOrMissingFileLeavesTheRestEmpty) {
    Fixture f;
    auto& menu = f.program.mainMenu;
    // These two lie beyond the single value in the file. They show that a load replaces the whole
    // table and does not merely fill in the values it finds.
    menu->menu.entries[3].text = "left over";
    menu->menu.entries[7].password = "left over";
    // One value where 54 are expected. The reader runs out after the title, and the other 53 must
    // come out empty.
    f.directory.write("main", "\"Only a title\"\r\n");
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    EXPECT_EQ(menu->menu.title.text, "Only a title");
    EXPECT_EQ(menu->menu.title.password, "");
    for (const menufiles::MainMenuLine& entry : menu->menu.entries) {
        EXPECT_EQ(entry.text, "");
        EXPECT_EQ(entry.password, "");
    }

    Fixture missing;
    missing.program.mainMenu->menu.title.text = "left over";
    // Loads without decoding, which shows that a missing file is created in this form too.
    missing.program.mainMenu = menufiles::loadMainMenu(missing.program.files, false);
    EXPECT_TRUE(missing.directory.exists("main")) << "created empty";
    EXPECT_EQ(missing.directory.read("main"), "");
    EXPECT_EQ(missing.program.mainMenu->menu.title.text, "");
}

TEST(MainMenuFile, SubMenuFormKeepsStoredPasswordsAndTheMainFormDecodesFromTheFile) {
    Fixture f;
    f.directory.write("main", mainFile("", {"Games", kAbcStored}));
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, false);
    // Without decoding, the five stored bytes reach the table unchanged.
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, kAbcStored);
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, "abc  ");
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    EXPECT_EQ(f.program.mainMenu->menu.entries[0].password, "abc  ") << "decoded from the file, not from memory";
}

TEST(MainMenuFile, AFileNamedInOtherCaseIsReadAndReplaced) {
    Fixture f;
    f.directory.write("MAIN", mainFile("Upper", {}));
    f.program.mainMenu = menufiles::loadMainMenu(f.program.files, true);
    EXPECT_EQ(f.program.mainMenu->menu.title.text, "Upper");
    f.program.mainMenu->menu.title.text = "Changed";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    // The save goes to the name found in the directory, not to the name the program uses.
    // Otherwise two files differing only in case would stand side by side.
    EXPECT_EQ(f.directory.read("MAIN"), mainFile("Changed", {}));
    EXPECT_FALSE(f.directory.exists("main"));
}

// A file system whose renames fail, as on a disk that refuses the replacement.
struct FailingRename : platform::FileSystem {
    // Reports failure as the system call does, with -1 and the reason in errno. Everything else is
    // inherited, so writing still works and only the step that would replace the file fails.
    int rename(const std::string&, const std::string&) override {
        errno = EACCES;
        return -1;
    }
};

TEST(MainMenuFile, AFailedSaveKeepsTheFileAndLeavesTheTablesAsTheyWere) {
    Fixture f;
    f.directory.write("main", mainFile("Old", {}));
    FailingRename files;
    // A second program is needed because the fixture's own one uses a file system whose renames
    // work. Both work on the file "main" in the fixture's directory.
    menumaint::MaintenanceContext program(f.console, files);
    menumaint::startUp(program);
    auto& menu = program.mainMenu;
    menu->menu.title.text = "New";
    // A blank text with a password is what a successful save would empty in the tables. If the
    // save changed them before the rename succeeded, the comparison at the end would fail.
    menu->menu.entries[0].text = " ";
    menu->menu.entries[0].password = "abc";
    menu->menu.entries[1].password = "xyz";
    // Copied after the edits, so the last check asks for what was typed, not for what the file
    // held.
    const menufiles::MainMenu before = menu->menu;

    const menufiles::SaveResult result = menufiles::saveMainMenu(program.files, program.mainMenu);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "main");
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(f.directory.read("main"), mainFile("Old", {}));
    // Comparing the complete list of names catches a leftover file whatever it is called.
    EXPECT_EQ(f.directory.names(), std::vector<std::string>{"main"}) << "no temporary file left";
    EXPECT_EQ(menu->menu, before);
}

}  // namespace
