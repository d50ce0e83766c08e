// A data file that is there but cannot be read is never replaced by what little was read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "failing_files.h"
#include "menufiles/data_file.h"
#include "menufiles/main_menu_file.h"
#include "menufiles/sub_menu_file.h"
#include "support.h"

namespace {

using namespace testing_support;

// Members are constructed in the order they are declared, so `console` and `files` have to stand
// before `program`, which is built from them.
struct UnreadableFiles : ::testing::Test {
    TempDirectory directory;
    platform::ScriptedConsole console;
    FailingFiles files;
    menumaint::MaintenanceContext program{console, files};
};

TEST_F(UnreadableFiles, TheReaderSaysWhyOnlyForAFileThatIsThere) {
    directory.write("main", "\"Title\"\r\n");
    // Makes reads through `files` fail for this name only. The file itself is untouched, and
    // `directory` can still read it for the checks.
    files.failReadOf = {"main"};
    EXPECT_EQ(menufiles::openForReading(files, "main").failure(), "Permission denied");
    // A missing file gives an empty reason too, so an empty reason does not prove that a file was
    // opened.
    EXPECT_EQ(menufiles::openForReading(files, "missing").failure(), "");
    ::mkdir("menu-B", 0755);
    EXPECT_EQ(menufiles::openForReading(files, "menu-B").failure(), "") << "a directory is left to the save";
    files.failReadOf.clear();
    EXPECT_EQ(menufiles::openForReading(files, "main").failure(), "");
}

TEST_F(UnreadableFiles, TheMainMenuIsNotReplaced) {
    const std::string old = quotedLines(std::vector<std::string>{"Title", "", "Games", ""});
    directory.write("main", old);
    files.failReadOf = {"main"};
    program.mainMenu = menufiles::loadMainMenu(program.files, true);
    // Even with something typed, the save must refuse, since the other values on disk were never
    // seen and would be lost.
    program.mainMenu->menu.entries[0].text = "Typed";
    const menufiles::SaveResult result = menufiles::saveMainMenu(program.files, program.mainMenu);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "main");
    // The prefix tells the user that the earlier read failed, not the writing.
    EXPECT_EQ(result.reason, "read: Permission denied");
    EXPECT_EQ(directory.read("main"), old);
    files.failReadOf.clear();
    // Being able to read the file again is not enough by itself. The values are loaded anew, so
    // the save works from the real contents.
    program.mainMenu = menufiles::loadMainMenu(program.files, true);
    EXPECT_TRUE(menufiles::saveMainMenu(program.files, program.mainMenu).ok)
        << "a later load that reads the file may save";
}

TEST_F(UnreadableFiles, ASubMenuIsNotReplaced) {
    const std::string old = quotedLines(std::vector<std::string>{"Editor", "C:\\DOS", "EDIT.COM"});
    directory.write("menu-A", old);
    files.failReadOf = {"menu-A"};
    // Nothing is changed before the save, which shows that the refusal comes from the failed load
    // and does not depend on an edit.
    const menufiles::Loaded<menufiles::SubMenu> lines = menufiles::loadSubMenu(program.files, "A");
    const menufiles::SaveResult result = menufiles::saveSubMenu(program.files, "A", lines);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "read: Permission denied");
    EXPECT_EQ(directory.read("menu-A"), old);
}

}  // namespace
