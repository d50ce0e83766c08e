// The sub-menu file: hand-edited files loaded, then saved back.
#include "menufiles/sub_menu_file.h"
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "support.h"

namespace {

using namespace testing_support;

// The three texts of a menu line in a type of the test's own, so that expected and loaded lines
// can be compared and listed in the table below.
struct Line {
    std::string description, drivePath, fileName;
    bool operator==(const Line&) const = default;
};

// Quoted lines with CR LF, as the program writes them.
std::string quoted(const std::vector<std::string>& values) { return quotedLines(values); }

// `count` empty values: the lines not in use.
std::vector<std::string> empties(int count) { return std::vector<std::string>(static_cast<size_t>(count), ""); }

// `a` is taken by value, so the result is built in a copy and the caller's list stays as it was.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct FileCase {
    const char* name;
    // No file and an empty file are separate cases, since only the first makes the load create
    // one.
    std::optional<std::string> file;  // nullopt: no file
    // Keys count from 1, while the loaded lines are indexed from 0.
    std::map<int, Line> loaded;       // the lines in use; every other line loads empty
    std::string saved;
};

// Each is longer than its field: 20 is cut to 18 and 30 to 27. "C:\\" with 25 letters is 28
// characters and is cut to 22, leaving 19 of the letters.
const std::string k20(20, 'd'), k25(25, 'p'), k30(30, 'f');

// A line not in use takes one empty value in the file and a line in use takes three, so the number
// of values varies: one line in use gives 3 + 25 = 28. A description of one blank still loads as a
// line in use with three values, and only the save reduces it to a single empty one.
const std::vector<FileCase> kFileCases = {
    {"missing file", std::nullopt, {}, quoted(empties(26))},
    {"empty file", "", {}, quoted(empties(26))},
    {"values cut to 18, 22 and 27",
     quoted(cat({k20, "C:\\" + k25, k30}, empties(25))),
     {{1, {k20.substr(0, 18), ("C:\\" + k25).substr(0, 22), k30.substr(0, 27)}}},
     quoted(cat({k20.substr(0, 18), ("C:\\" + k25).substr(0, 22), k30.substr(0, 27)}, empties(25)))},
    {"description of one blank erases the line",
     quoted(cat({" ", "C:\\DOS", "EDIT.COM", " Edit", "D:\\", "E.EXE"}, empties(24))),
     {{1, {" ", "C:\\DOS", "EDIT.COM"}}, {2, {" Edit", "D:\\", "E.EXE"}}},
     quoted(cat({"", " Edit", "D:\\", "E.EXE"}, empties(24)))},
    {"file name of one blank written empty, drive and path of one blank kept",
     quoted(cat({"Edit", " ", " "}, empties(25))),
     {{1, {"Edit", " ", " "}}},
     quoted(cat({"Edit", " ", ""}, empties(25)))},
    {"line in use without drive or file name",
     quoted(cat({"Notes", "", ""}, empties(25))),
     {{1, {"Notes", "", ""}}},
     quoted(cat({"Notes", "", ""}, empties(25)))},
    {"values behind line 26 ignored and dropped",
     quoted(cat(empties(25), {"Z", "C:\\Z", "Z.EXE", "extra", "C:\\", "X"})),
     {{26, {"Z", "C:\\Z", "Z.EXE"}}},
     quoted(cat(empties(25), {"Z", "C:\\Z", "Z.EXE"}))},
    {"file ending in the middle of a line",
     quoted({"", "Word", "C:\\WP"}),
     {{2, {"Word", "C:\\WP", ""}}},
     quoted(cat({"", "Word", "C:\\WP", ""}, empties(24)))},
    {"hand-edited unquoted values and no final line end",
     "Calc,C:\\UTIL\r\nCALC.EXE",
     {{1, {"Calc", "C:\\UTIL", "CALC.EXE"}}},
     quoted(cat({"Calc", "C:\\UTIL", "CALC.EXE"}, empties(25)))},
};

TEST(SubMenuFile, LoadsHandEditedFilesAndSavesThemBack) {
    for (const auto& c : kFileCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.file) f.directory.write("menu-Q", *c.file);
        menufiles::Loaded<menufiles::SubMenu> subMenu;
        // Stands in the fifth line, which no case here uses. It must be gone after the load, or a
        // line of one sub-menu would show up in another.
        subMenu->lines[4].description = "left over from another letter";
        subMenu = menufiles::loadSubMenu(f.program.files, "Q");
        EXPECT_TRUE(f.directory.exists("menu-Q"));
        if (!c.file) {
            EXPECT_EQ(f.directory.read("menu-Q"), "") << "created empty";
        }
        for (int i = 0; i < menufiles::kSubMenuLines; ++i) {
            auto found = c.loaded.find(i + 1);
            // A line that the case does not list must load empty, so stray values are caught in
            // all of the lines.
            Line expected = found == c.loaded.end() ? Line{} : found->second;
            const menufiles::SubMenuLine& line = subMenu->lines[static_cast<size_t>(i)];
            EXPECT_EQ((Line{line.description, line.drivePath, line.fileName}), expected) << "line " << i + 1;
        }
        // Saves exactly what was loaded, so any difference between the two files comes from the
        // cutting, the erase marks and the fixed number of lines.
        EXPECT_TRUE(menufiles::saveSubMenu(f.program.files, "Q", subMenu).ok);
        EXPECT_EQ(f.directory.read("menu-Q"), c.saved);
    }
}

TEST(SubMenuFile, LinesAAndCInUseAreThirtyValues) {
    Fixture f;
    menufiles::Loaded<menufiles::SubMenu> subMenu;
    // Index 0 is line A and index 2 is line C. Line B between them stays empty and must still be
    // written to keep C in its place.
    subMenu->lines[0] = {"Word processor", "c:\\wp51", "wp.exe"};
    subMenu->lines[2] = {"Spreadsheet", "D:\\LOTUS", "123.EXE"};
    ASSERT_TRUE(menufiles::saveSubMenu(f.program.files, "D", subMenu).ok);
    // Two lines in use give 6 values, line B gives 1 and the remaining 23 lines give 1 each, which
    // makes 30.
    const std::string expected =
        quoted(cat({"Word processor", "c:\\wp51", "wp.exe", "", "Spreadsheet", "D:\\LOTUS", "123.EXE"}, empties(23)));
    EXPECT_EQ(f.directory.read("menu-D"), expected);

    const menufiles::Loaded<menufiles::SubMenu> reloaded = menufiles::loadSubMenu(f.program.files, "D");
    // Compares every line, the empty ones included. The mixed case of the paths and file names has
    // to come back as typed.
    EXPECT_EQ(reloaded->lines, subMenu->lines);
}

TEST(SubMenuFile, AFileNamedInAnotherCaseIsTheOneUsed) {
    Fixture f;
    f.directory.write("MENU-B", quoted({"Games", "C:\\GAMES", "MENU.BAT"}));
    menufiles::Loaded<menufiles::SubMenu> subMenu = menufiles::loadSubMenu(f.program.files, "B");
    EXPECT_EQ(subMenu->lines[0].description, "Games");
    // A description alone puts the line in use, so it is saved with two empty values after it.
    subMenu->lines[1].description = "Chess";
    // The result names the file that was really written, here the one in capitals.
    EXPECT_EQ(menufiles::saveSubMenu(f.program.files, "B", subMenu).file, "MENU-B");
    EXPECT_FALSE(f.directory.exists("menu-B"));
    EXPECT_EQ(f.directory.read("MENU-B"),
              quoted(cat({"Games", "C:\\GAMES", "MENU.BAT", "Chess", "", ""}, empties(24))));
}

}  // namespace
