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
    std::vector<std::string> values{title, ""};
    values.insert(values.end(), entries.begin(), entries.end());
    values.resize(54);
    return quoted(values);
}

const std::string kAbcStored = "\xC2\xC3\xC4\x81\x81";

TEST(MainMenuFile, SavingAnEmptyMenuWrites54EmptyValues) {
    Fixture f;
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), quoted(std::vector<std::string>(54)));
}

TEST(MainMenuFile, SavesStoredPasswordsAndLoadsThemBackPadded) {
    Fixture f;
    auto& menu = f.program.mainMenu;
    menu.mainMenuText[1] = "T i t l e ";
    menu.mainMenuText[2] = "Games";
    menu.mainMenuPassword[2] = "abc";
    menu.mainMenuText[27] = "Zed, with a comma";
    menu.mainMenuPassword[27] = "abcdefg";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);

    std::vector<std::string> values{"T i t l e ", "", "Games", kAbcStored};
    values.resize(52);
    values.push_back("Zed, with a comma");
    values.push_back("\xC2\xC3\xC4\xC5\xC6");
    const std::string expected = quoted(values);
    EXPECT_EQ(f.directory.read("main"), expected);
    EXPECT_EQ(menu.mainMenuPassword[2], kAbcStored) << "the tables hold the saved state";

    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    EXPECT_EQ(menu.mainMenuText[1], "T i t l e ");
    EXPECT_EQ(menu.mainMenuText[2], "Games");
    EXPECT_EQ(menu.mainMenuPassword[2], "abc  ");
    EXPECT_EQ(menu.mainMenuText[27], "Zed, with a comma");
    EXPECT_EQ(menu.mainMenuPassword[27], "abcde");

    // Saving what was loaded stores the same bytes again.
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), expected);
}

// A hand-edited stored form may decode to characters above 127, whose stored form would
// pass 255: saved unchanged it must stay the password it was, not wrap round to another.
TEST(MainMenuFile, AStoredPasswordWithoutAStoredFormOfItsPlainOneIsSavedAsTheFileHeldIt) {
    Fixture f;
    const std::string unstorable = "\xFF\xFF\xFF\xFF\xFF";
    const std::string file = mainFile("T", {"A", unstorable, "B", kAbcStored});
    f.directory.write("main", file);
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    EXPECT_EQ(f.program.mainMenu.mainMenuPassword[2], std::string(5, '\x80'));
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), file);

    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    f.program.mainMenu.mainMenuPassword[2] = "abc";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), mainFile("T", {"A", kAbcStored, "B", kAbcStored})) << "a new one is stored";
}

// A stored password of other than five characters is no password anyone can type, in the
// main menu program too: the editor keeps its bytes, where decoding and storing it again
// would make it a password that can be typed. Once changed, the new one is stored.
TEST(MainMenuFile, AStoredPasswordThatIsNotFiveCharactersIsSavedByteForByte) {
    Fixture f;
    const std::string longer = kAbcStored + "\x81\x81", shorter = "\xC2\xC3",
                      file = mainFile("T", {"A", longer, "B", shorter});
    f.directory.write("main", file);
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), file);

    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    f.program.mainMenu.mainMenuPassword[3] = "abc";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("main"), mainFile("T", {"A", longer, "B", kAbcStored}));
}

TEST(MainMenuFile, EraseMarksEmptyTheirValuesAndAnErasedEntryLosesItsPassword) {
    Fixture f;
    auto& menu = f.program.mainMenu;
    menu.mainMenuText[1] = " ";
    menu.mainMenuPassword[1] = "old";
    menu.mainMenuText[2] = " ";
    menu.mainMenuPassword[2] = "abc";
    menu.mainMenuText[3] = "Kept";
    menu.mainMenuPassword[3] = " ";
    menu.mainMenuText[4] = " leading blank";
    menu.mainMenuPassword[4] = "  x";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);

    // "  x" is no erase mark: 32 padded to 32, 32, 120, 32, 32 is stored as 64, 64, 152, 64, 64.
    EXPECT_EQ(f.directory.read("main"), mainFile("", {"", "", "Kept", "", " leading blank", "@@\x98@@"}));
    for (int slot : {1, 2}) {
        EXPECT_EQ(menu.mainMenuText[slot], "") << slot;
        EXPECT_EQ(menu.mainMenuPassword[slot], "") << slot;
    }
    EXPECT_EQ(menu.mainMenuPassword[3], "");
}

TEST(MainMenuFile, LoadsValuesAsTheyStandWithoutCuttingOrTrimming) {
    Fixture f;
    const std::string longTitle(60, 'T');
    const std::string longDescription = "  a description of thirty chars";
    f.directory.write("main", mainFile(longTitle, {longDescription, "", "B ", ""}));
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    const auto& menu = f.program.mainMenu;
    EXPECT_EQ(menu.mainMenuText[1], longTitle);
    EXPECT_EQ(menu.mainMenuText[2], longDescription);
    EXPECT_EQ(menu.mainMenuText[3], "B ");
    EXPECT_EQ(menu.mainMenuPassword[2], "");
}

TEST(MainMenuFile, AShortOrMissingFileLeavesTheRestEmpty) {
    Fixture f;
    auto& menu = f.program.mainMenu;
    menu.mainMenuText[5] = "left over";
    menu.mainMenuPassword[9] = "left over";
    f.directory.write("main", "\"Only a title\"\r\n");
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    EXPECT_EQ(menu.mainMenuText[1], "Only a title");
    for (int slot = 1; slot <= 27; ++slot) {
        if (slot > 1) {
            EXPECT_EQ(menu.mainMenuText[slot], "") << slot;
        }
        EXPECT_EQ(menu.mainMenuPassword[slot], "") << slot;
    }

    Fixture missing;
    missing.program.mainMenu.mainMenuText[1] = "left over";
    menufiles::loadMainMenu(missing.program.files, missing.program.mainMenu, false);
    EXPECT_TRUE(missing.directory.exists("main")) << "created empty";
    EXPECT_EQ(missing.directory.read("main"), "");
    EXPECT_EQ(missing.program.mainMenu.mainMenuText[1], "");
}

TEST(MainMenuFile, SubMenuFormKeepsStoredPasswordsAndTheMainFormDecodesFromTheFile) {
    Fixture f;
    f.directory.write("main", mainFile("", {"Games", kAbcStored}));
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, false);
    EXPECT_EQ(f.program.mainMenu.mainMenuPassword[2], kAbcStored);
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    EXPECT_EQ(f.program.mainMenu.mainMenuPassword[2], "abc  ");
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    EXPECT_EQ(f.program.mainMenu.mainMenuPassword[2], "abc  ") << "decoded from the file, not from memory";
}

TEST(MainMenuFile, AFileNamedInOtherCaseIsReadAndReplaced) {
    Fixture f;
    f.directory.write("MAIN", mainFile("Upper", {}));
    menufiles::loadMainMenu(f.program.files, f.program.mainMenu, true);
    EXPECT_EQ(f.program.mainMenu.mainMenuText[1], "Upper");
    f.program.mainMenu.mainMenuText[1] = "Changed";
    ASSERT_TRUE(menufiles::saveMainMenu(f.program.files, f.program.mainMenu).ok);
    EXPECT_EQ(f.directory.read("MAIN"), mainFile("Changed", {}));
    EXPECT_FALSE(f.directory.exists("main"));
}

// A file system whose renames fail, as on a disk that refuses the replacement.
struct FailingRename : platform::FileSystem {
    int rename(const std::string&, const std::string&) override {
        errno = EACCES;
        return -1;
    }
};

TEST(MainMenuFile, AFailedSaveKeepsTheFileAndLeavesTheTablesAsTheyWere) {
    Fixture f;
    f.directory.write("main", mainFile("Old", {}));
    FailingRename files;
    menumaint::Program program(f.console, files);
    menumaint::startUp(program);
    auto& menu = program.mainMenu;
    menu.mainMenuText[1] = "New";
    menu.mainMenuText[2] = " ";
    menu.mainMenuPassword[2] = "abc";
    menu.mainMenuPassword[3] = "xyz";
    const auto textsBefore = menu.mainMenuText;
    const auto passwordsBefore = menu.mainMenuPassword;

    const menufiles::SaveResult result = menufiles::saveMainMenu(program.files, program.mainMenu);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "main");
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(f.directory.read("main"), mainFile("Old", {}));
    EXPECT_EQ(f.directory.names(), std::vector<std::string>{"main"}) << "no temporary file left";
    EXPECT_EQ(menu.mainMenuText, textsBefore);
    EXPECT_EQ(menu.mainMenuPassword, passwordsBefore);
}

}  // namespace
