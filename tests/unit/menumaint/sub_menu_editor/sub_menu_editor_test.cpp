// The sub-menu editor's letter choice: which keys open a letter, and the way back to it.
#include "menumaint/sub_menu_editor/sub_menu_editor.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "menumaint/maintenance_menu/maintenance_menu.h"
#include "platform/keys.h"
#include "support.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

// A main menu file with the given entries (letter to description) and no passwords.
std::string mainFile(const std::map<char, std::string>& entries) {
    std::string bytes = "\"Main title\"\r\n\"\"\r\n";
    // Both lines are written for a letter even when it has no entry, because the position in the
    // file is what ties a description to its letter. With only D given, "Games" comes after the
    // two title lines and three empty pairs.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        auto found = entries.find(letter);
        bytes += "\"" + (found == entries.end() ? std::string() : found->second) + "\"\r\n\"\"\r\n";
    }
    return bytes;
}

// An unused line takes a single empty value of four bytes, quotes and line end included, so the
// result is 104 bytes long. The test below that cuts off substr(4) to remove one line relies on
// this.
std::string emptySubMenu() {
    std::string bytes;
    for (int i = 0; i < 26; ++i) bytes += "\"\"\r\n";
    return bytes;
}

// Takes its own copy to sort, so the comparisons do not depend on the order in which the directory
// lists its files.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SubMenuLetterChoice, KeysThatNameNoEntryOnlyBeep) {
    Fixture f;
    f.directory.write("main", mainFile({{'A', "Editors"}, {'D', "Games"}}));
    // Ten keys that should beep, then Escape, which ends the choice without a beep. The letter b
    // counts among the ten in both cases because the main menu describes just A and D.
    f.console.queue({"b", "B", "1", "*", " ", keys::kF1, keys::kUp, keys::kEnter, keys::kUnknown, keys::extended(30),
                     keys::kEscape});
    // Has to be switched on before the editor runs, since the screens compared below are captured
    // while it reads its keys.
    f.console.recordScreensAtKeys(true);
    menumaint::sub_menu_editor::editSubMenu(f.program);
    EXPECT_EQ(f.console.beeps(), 10);
    EXPECT_TRUE(f.console.queueEmpty());
    const auto& screens = f.console.screensAtKeys();
    for (const auto& screen : screens) EXPECT_EQ(screen, screens.front()) << "nothing redrawn";
    EXPECT_EQ(textAt(screens.front(), 5, 16, 50), "Type the Letter of the Sub Menu You Wish to Update");
    EXPECT_EQ(sorted(f.directory.names()), std::vector<std::string>{"main"}) << "no sub-menu file touched";
}

TEST(SubMenuLetterChoice, WithoutAMainMenuEveryLetterBeeps) {
    Fixture f;
    f.console.queue({"a", "M", "z", keys::kEscape});
    menumaint::sub_menu_editor::editSubMenu(f.program);
    EXPECT_EQ(f.console.beeps(), 3);
    // The test writes no main file itself, yet one is there at the end. The three refused letters
    // leave no menu file beside it.
    EXPECT_EQ(sorted(f.directory.names()), std::vector<std::string>{"main"});
}

TEST(SubMenuLetterChoice, ALetterOpensItsSubMenuAndEscapeComesBackToAFreshList) {
    Fixture f;
    f.directory.write("main", mainFile({{'A', "Editors"}, {'D', "Games"}}));
    // The name is in upper case and the file stops after line A. This checks both that the file is
    // found whatever the case of its name and that missing lines count as empty.
    f.directory.write("MENU-A", "\"Kept\"\r\n\"c:\\\"\r\n\"k.exe\"\r\n");
    f.console.queue({"d"});
    f.console.queueAt("page of D", {keys::kEscape});
    f.console.queueAt("letter choice again", {"a"});
    f.console.queueAt("page 1 of A", {keys::kF10});
    // The first Escape saves and closes the page, the second leaves the letter list it returns to.
    f.console.queueAt("page 2 of A", {keys::kEscape, keys::kEscape});
    menumaint::sub_menu_editor::editSubMenu(f.program);
    EXPECT_EQ(f.console.beeps(), 0);
    EXPECT_TRUE(f.console.queueEmpty());

    const auto& console = f.console;
    EXPECT_EQ(textAt(console.screenNamed("page of D"), 3, 14, 38), " CREATE OR MODIFY THE SUB-MENU   Games");
    const auto& list = console.screenNamed("letter choice again");
    EXPECT_EQ(rowText(list, 3), cp437("║") + std::string(24, ' ') + " CREATE OR MODIFY A SUB MENU    " +
                                    std::string(22, ' ') + cp437("║"));
    EXPECT_EQ(rowText(list, 6), cp437("║") + std::string(78, ' ') + cp437("║")) << "the page's headings are gone";
    EXPECT_EQ(rowText(list, 24), cp437("║") + std::string(78, ' ') + cp437("║"));
    EXPECT_EQ(textAt(list, 9, 9, 10), "A) Editors");
    EXPECT_EQ(textAt(console.screenNamed("page 1 of A"), 8, 4, 10), "A) Kept___");

    // Nothing was typed for D, but leaving its page still creates the file with 26 empty lines.
    EXPECT_EQ(f.directory.read("menu-D"), emptySubMenu());
    // Line A keeps its three values and 25 empty lines follow, which is the 26-line text less its
    // first four bytes.
    EXPECT_EQ(f.directory.read("MENU-A"), "\"Kept\"\r\n\"c:\\\"\r\n\"k.exe\"\r\n" + emptySubMenu().substr(4));
    // The save went back into MENU-A under the name it already had, so no second file differing in
    // case appears.
    EXPECT_FALSE(f.directory.exists("menu-A"));
    EXPECT_EQ(textAt(console.screenNamed("page 2 of A"), 8, 4, 2), "N)") << "the last page shown";
}

TEST(SubMenuLetterChoice, KeyBOfTheMaintenanceMenuLeadsThereAndBack) {
    Fixture f;
    f.directory.write("main", mainFile({{'D', "Games"}}));
    // The five keys are read on five screens: maintenance menu, letter list, page of D, letter
    // list again, maintenance menu again. The indexes 0 to 4 below follow that order.
    f.console.queue({"b", "d", keys::kEscape, keys::kEscape, keys::kEscape});
    f.console.recordScreensAtKeys(true);
    f.console.setProgramStartSucceeds(true);
    // The last Escape leaves the maintenance menu by starting another program. As the console is
    // told that the start succeeds, this shows up as the exception and not as a normal return.
    EXPECT_THROW(menumaint::runMaintenanceMenu(f.program), platform::ProgramReplaced);
    const auto& screens = f.console.screensAtKeys();
    // Stops the test on a wrong count, because the checks below index up to screens[4].
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(textAt(screens[1], 5, 16, 50), "Type the Letter of the Sub Menu You Wish to Update");
    EXPECT_EQ(textAt(screens[1], 24, 33, 17), std::string(17, ' ')) << "the wait message is gone";
    EXPECT_EQ(textAt(screens[2], 3, 47, 5), "Games");
    EXPECT_EQ(textAt(screens[4], 3, 26, 31), "M E N U   M A I N T E N A N C E");
    EXPECT_EQ(f.directory.read("menu-D"), emptySubMenu());
}

}  // namespace
