// Editing a letter's pages: what typing stores, what the pages show after a page change,
// and a save that fails.
#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "menumaint/context/maintenance_context.h"
#include "menumaint/context/start_up.h"
#include "platform/keys.h"
#include "support.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;

std::string quoted(const std::vector<std::string>& values) { return quotedLines(values); }

// Counts unused lines, not values in groups of three: a line without a description is stored as
// one empty value.
std::string emptyLines(int count) { return quoted(std::vector<std::string>(static_cast<size_t>(count), "")); }

// No lines are handed over, so the editor reads them from the letter's file.
menumaint::sub_menu_editor::SubMenuVisit visitOf(const std::string& letter) { return {letter, "Tools", {}}; }

TEST(SubMenuEditing, TypedLinesAreSavedOnPageChangesAndShownInUpperCase) {
    Fixture f;
    f.console.type("Editor\r");
    f.console.type("c");  // the drive field is full: on to the path
    // The drive already brought its own "\", so the leading one typed here is dropped and
    // "c:\tools\ed" is stored.
    f.console.type("\\tools\\ed\r");
    f.console.type("ed.exe\r");
    f.console.queue({keys::kF10});
    // Names the screen on which the next key is read, so "page 2" shows line N before "Games" is
    // typed into it.
    f.console.nameScreen("page 2");
    f.console.type("Games\rd");
    f.console.type("games\rmenu.bat\r");
    f.console.queue({keys::kF1});
    f.console.queueAt("page 1 again", {keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);

    const auto& page2 = f.console.screenNamed("page 2");
    EXPECT_EQ(textAt(page2, 8, 4, 8), "N) _____");
    EXPECT_EQ(textAt(page2, 22, 40, 13), "PREVIOUS PAGE");
    const auto& page1 = f.console.screenNamed("page 1 again");
    // The screen shows the path without its drive part and in upper case, whereas the file check
    // below expects the lower case that was typed.
    EXPECT_EQ(rowText(page1, 8),
              cp437("║  A) Editor____________  C  TOOLS\\ED___________ ED.EXE_____________________   ║"));
    EXPECT_EQ(textAt(page1, 22, 44, 9), "NEXT PAGE");
    EXPECT_EQ(visit.page, 1);
    // The lines add up to 26: A in use, B to M empty, N in use, O to Z empty. Both pages end up in
    // one file, whichever page was open at the end.
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Editor", "c:\\tools\\ed", "ed.exe"}) + emptyLines(12) +
                                              quoted({"Games", "d:\\games", "menu.bat"}) + emptyLines(12));
}

TEST(SubMenuEditing, EscapeOnPageTwoLeavesTheKeyModeThere) {
    Fixture f;
    f.console.queue({keys::kF10, keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    // The page is left in the visit after the editor returns, so the caller can tell where editing
    // stopped.
    EXPECT_EQ(visit.page, 2);
}

TEST(SubMenuEditing, ABlankDescriptionErasesTheLineAtTheNextSave) {
    Fixture f;
    f.directory.write("menu-Q", quoted({"Old", "C:\\OLD", "OLD.EXE", "Kept", "D:\\", "K.EXE"}));
    // The blank is a typed value, unlike an Enter alone, which would keep "Old". The line is still
    // there until F10 saves it.
    f.console.type(" \r");
    f.console.queue({keys::kF10, keys::kF1, keys::kEscape});
    f.console.recordScreensAtKeys(true);
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    // The last recorded screen is the one where Escape was read, after F1 came back to page 1. By
    // then the drive, path and file name of line A are gone as well.
    EXPECT_EQ(rowText(f.console.screensAtKeys().back(), 8),
              cp437("║  A) __________________  _  ___________________ ___________________________   ║"));
    // The erased line shrinks to one empty value but keeps its place, so "Kept" is still line B
    // and 24 empty lines follow.
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"", "Kept", "D:\\", "K.EXE"}) + emptyLines(24));
}

TEST(SubMenuEditing, LeavingAtOnceWritesTheLinesTheFileHeld) {
    for (bool hadFile : {false, true}) {
        Fixture f;
        const std::string file = quoted({"Kept", "d:\\x", "k.exe"}) + emptyLines(25);
        if (hadFile) f.directory.write("menu-Q", file);
        // Four Enters pass through all the fields of line A without typing. The lower-case "d:\x"
        // must survive this, which it would not if the shown upper-case text were stored back.
        f.console.queue({keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter, keys::kEscape});
        auto visit = visitOf("Q");
        menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
        // Without a file there is nothing to keep, and the save on leaving writes 26 empty lines.
        EXPECT_EQ(f.directory.read("menu-Q"), hadFile ? file : emptyLines(26));
    }
}

// A path typed before the line has a drive is refused: the field shows the line as it is,
// and the cursor goes to the drive; once a drive is typed the path is taken.
TEST(SubMenuEditing, APathNeedsADriveFirst) {
    Fixture f;
    // The second Enter passes the empty drive field, so "docs" goes into the path. The Enter after
    // it is key 12 (5 + 1 + 1 + 4 + 1), the one at which the beep is expected.
    f.console.type("Notes\r\rdocs\r");
    f.console.nameScreen("path refused");
    // The cursor is back on the drive, so "c" fills that field and moves on, and the rest goes
    // into the path.
    f.console.type("c\\docs\r");
    f.console.queue({keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    EXPECT_EQ(f.console.beepsAtKey(), std::vector<int>{12});
    const auto& refused = f.console.screenNamed("path refused");
    // Column 27 is the drive, followed by two blanks and the 19 cells of the path. The refused
    // "docs" must not remain there.
    EXPECT_EQ(textAt(refused, 8, 27, 22), "_  ___________________");
    // The indexes start at 0, so this is row 8, column 30, the first cell of the path field. It
    // must have the colours of an untouched field again.
    EXPECT_EQ(refused[7][29].foreground, 6);
    EXPECT_EQ(refused[7][29].background, 0);
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Notes", "c:\\docs", ""}) + emptyLines(25));
}

TEST(SubMenuEditing, APathRefusedAtEscapeIsNotSaved) {
    Fixture f;
    f.console.type("Notes\r\rdocs");
    // One Escape is enough to leave: the refused path beeps and is given up, and the description
    // stored by the earlier Enter is still saved.
    f.console.queue({keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    EXPECT_EQ(f.console.beeps(), 1);
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Notes", "", ""}) + emptyLines(25));
}

// Alt with a letter fills the drive field but is no drive: refused, and both of its shown
// characters, the second one in the blank behind the field, are drawn away.
TEST(SubMenuEditing, AnExtendedKeyInTheDriveIsDrawnAway) {
    Fixture f;
    f.directory.write("menu-Q", quoted({"Old", "c:\\dos", "old.exe"}));
    f.console.queue({keys::kEnter, keys::extended(45)});
    f.console.queueAt("drive refused", {keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    EXPECT_EQ(f.console.beeps(), 1);
    const auto& refused = f.console.screenNamed("drive refused");
    EXPECT_EQ(rowText(refused, 8),
              cp437("║  A) Old_______________  C  DOS________________ OLD.EXE____________________   ║"));
    // Row 8, column 28, the blank just behind the one-cell drive field. Its colour has to be
    // restored along with its character, which the row text alone would not show.
    EXPECT_EQ(refused[7][27].foreground, 6);
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Old", "c:\\dos", "old.exe"}) + emptyLines(25));
}

// A file system whose renames fail a given number of times, as on a full disk; it notes
// row 24 as the user saw it when each save was about to take effect.
struct FailingFiles : platform::FileSystem {
    // Lets a test fail a chosen number of saves and then have them succeed. A save takes effect
    // through the rename, so a failed one leaves the old file in place. The console pointer must
    // be set before the first rename, since it is used without a check.
    int renamesToFail = 0;
    const platform::ScriptedConsole* console = nullptr;
    std::vector<platform::CellGrid> seenAtSave;
    std::vector<bool> cursorShownAtSave;
    int rename(const std::string& from, const std::string& to) override {
        // Noted before the outcome is decided, so failed and successful saves both leave an entry
        // and the size of the list is the number of attempts.
        seenAtSave.push_back(console->visible());
        cursorShownAtSave.push_back(console->screen().cursor().visible);
        if (renamesToFail > 0) {
            --renamesToFail;
            // The reason shown to the user comes from errno, and this value gives the "No space
            // left on device" in kNotSaved.
            errno = ENOSPC;
            return -1;
        }
        return platform::FileSystem::rename(from, to);
    }
};

// Like Fixture, but with files whose renames can fail. The program is declared last because it is
// built from the console and the files. The files get their console before startUp, so a rename
// would already find it there.
struct FailingFixture {
    FailingFixture() {
        files.console = &console;
        menumaint::startUp(program);
        console.recordScreensAtKeys(true);
    }
    TempDirectory directory;
    platform::ScriptedConsole console;
    FailingFiles files;
    menumaint::MaintenanceContext program{console, files};
};

const std::string kNotSaved = "Unsaved menu-Q: No space left on device Esc:back key:edit";
const std::string kHint = "To erase a line, place a space in the first position and press enter.";

TEST(SubMenuFailedSave, AnyOtherKeyGoesBackToTheSameFieldAndTheNextEscapeSaves) {
    FailingFixture f;
    f.files.renamesToFail = 1;
    f.console.type("Edit\r");
    f.console.queue({keys::kEscape});
    // The "x" only answers the message. It must not reach the drive field, where it would be
    // stored as a drive.
    f.console.queueAt("failed save", {"x"});
    f.console.queueAt("back at the field", {"d", keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);

    const auto& waiting = f.files.seenAtSave.at(0);
    // The message starts at column 33 (5 + 28) and blanks fill the rest of the 71 cells, so no
    // part of the erase hint shows beside it.
    EXPECT_EQ(textAt(waiting, 24, 5, 71), std::string(28, ' ') + "One Moment Please" + std::string(26, ' '));
    EXPECT_EQ(waiting[23][32].foreground, 20);
    EXPECT_FALSE(f.files.cursorShownAtSave.at(0)) << "no cursor beside the wait message";
    const auto& failed = f.console.screenNamed("failed save");
    const auto& back = f.console.screenNamed("back at the field");
    // Compares the full width between the borders, columns 2 to 79, so a remainder of the wait
    // message behind the shorter text would be found.
    EXPECT_EQ(textAt(failed, 24, 2, 78), kNotSaved + std::string(78 - kNotSaved.size(), ' '));
    EXPECT_EQ(textAt(back, 24, 5, 71), "  " + kHint);
    EXPECT_EQ(back[23][6].foreground, 4);
    EXPECT_EQ(textAt(back, 8, 7, 18), "Edit______________") << "the typed value stays shown";
    // "x" answered the message; "d" went into the drive, where editing had stopped.
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Edit", "d:\\", ""}) + emptyLines(25));
    // The first Escape and the last one each tried a save, and answering the message did not try
    // one by itself.
    EXPECT_EQ(f.files.seenAtSave.size(), 2u);
}

TEST(SubMenuFailedSave, ThePageKeyTriesAgain) {
    FailingFixture f;
    f.files.renamesToFail = 1;
    f.console.type("Edit");
    // "Edit" is not finished with Enter, so F10 has to store it before saving. The page changes
    // only if the save works, which takes the second F10 here.
    f.console.queue({keys::kF10, "x"});
    f.console.queueAt("after the failure", {keys::kF10});
    f.console.queueAt("after the second F10", {keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    EXPECT_EQ(textAt(f.console.screenNamed("after the failure"), 8, 4, 2), "A)") << "still on page 1 after the failure";
    EXPECT_EQ(textAt(f.console.screenNamed("after the second F10"), 8, 4, 2), "N)");
    EXPECT_EQ(visit.page, 2);
    EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Edit", "", ""}) + emptyLines(25));
}

TEST(SubMenuFailedSave, EscapeAtTheMessageLeavesTheLetterUnsaved) {
    // Escape and F10 both run into the failed save, and Escape at the message then leaves the
    // editor in either case. The extra "q" is there to stay unread.
    for (const auto& leaveKey : {keys::kEscape, keys::kF10}) {
        FailingFixture f;
        f.directory.write("menu-Q", quoted({"Old", "C:\\", "OLD.EXE"}));
        f.files.renamesToFail = 1;
        f.console.type(" \r");
        f.console.queue({leaveKey, keys::kEscape, "q"});
        auto visit = visitOf("Q");
        menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
        EXPECT_FALSE(f.console.queueEmpty()) << "returned at the message";
        EXPECT_EQ(visit.page, 1);
        // The file still has its three values without the 25 empty lines that a successful save
        // would add, so nothing was written and the erased line A is kept.
        EXPECT_EQ(f.directory.read("menu-Q"), quoted({"Old", "C:\\", "OLD.EXE"}));
    }
}

TEST(SubMenuFailedSave, ASubMenuFileThatIsADirectoryIsReported) {
    Fixture f;
    // The failure is a real one here, so the plain Fixture is enough. The relative name works
    // because the editor looks for its files in the same current directory.
    ASSERT_EQ(::mkdir("menu-Q", 0755), 0);
    f.console.queue({keys::kEscape});
    f.console.queueAt("failed save", {keys::kEscape});
    auto visit = visitOf("Q");
    menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
    EXPECT_EQ(textAt(f.console.screenNamed("failed save"), 24, 2, 34), "Unsaved menu-Q: not a regular file");
}

}  // namespace
