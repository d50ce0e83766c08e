// Where typing goes on a sub-menu page: the moves between fields, and what typing into each
// of the four fields stores.
#include <gtest/gtest.h>

#include <vector>

#include "menumaint/sub_menu_editor/sub_menu_fields.h"
#include "menumaint/sub_menu_editor/sub_menu_page_editor.h"
#include "platform/keys.h"
#include "support.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;
using menumaint::sub_menu_editor::LineField;

// Every line in use: "Line A description", "C:\PATHA", "FILEA.EXE", and so on to Z.
menufiles::SubMenu fullSubMenu() {
    menufiles::SubMenu lines;
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        // The index gives the letter, so 0 is A and 25 is Z. Distinct values in all the lines make
        // a marker that lands on the wrong line visible in the comparison.
        const std::string letter(1, static_cast<char>('A' + i));
        lines.lines[i] = {"Line " + letter + " description", "C:\\PATH" + letter, "FILE" + letter + ".EXE"};
    }
    return lines;
}

// Writes three values for each line, which matches a saved file only while the lines have
// descriptions. A line without one is saved as a single empty value, so this helper does not suit
// sub-menus with unused lines.
std::string fileOf(const menufiles::SubMenu& lines) {
    std::string bytes;
    for (const menufiles::SubMenuLine& line : lines.lines)
        bytes += "\"" + line.description + "\"\r\n\"" + line.drivePath + "\"\r\n\"" + line.fileName + "\"\r\n";
    return bytes;
}

// The lines after "#" was typed into one field of line `number` (1 to 26).
menufiles::SubMenu withMarker(int number, LineField field) {
    menufiles::SubMenu lines = fullSubMenu();
    menufiles::SubMenuLine& line = lines.lines[static_cast<size_t>(number - 1)];
    // Drive and path share one string, so their markers change different parts of it. For line A
    // the drive case turns "C:\PATHA" into "#:\PATHA", and the path case gives "C:\#".
    switch (field) {
        case LineField::kDescription: line.description = "#"; break;
        case LineField::kDrive: line.drivePath.front() = '#'; break;
        case LineField::kPath: line.drivePath = "C:\\#"; break;
        case LineField::kFileName: line.fileName = "#"; break;
    }
    return lines;
}

// One walk through the fields. The place is checked indirectly: a "#" typed after the keys must
// turn up in the expected field and leave the other values as they were.
struct MoveCase {
    std::vector<std::string> keys;  // pressed from the description of line A on page 1
    int index;                      // where "#" typed next lands: line 1 to 26 ...
    LineField field;                // ... and field
    int beeps = 0;
};

const std::string kTyped18 = "Line A description";  // fills the field with the value it holds

// Up and Down stay in the same column and wrap within the page: Up from line A gives 13 on page 1,
// and Up from line N gives 26 on page 2. Shift-Tab steps back one field, from a description to the
// file name of the line above. F10 on page 2 and F1 on page 1 have nowhere to go, so they beep and
// leave the cursor in place. In the row with "abc", Shift-Tab gives up the typed text, since line
// A is expected unchanged.
const std::vector<MoveCase> kMoves = {
    {{}, 1, LineField::kDescription},
    {{keys::kEnter}, 1, LineField::kDrive},
    {{keys::kEnter, keys::kEnter}, 1, LineField::kPath},
    {{keys::kEnter, keys::kEnter, keys::kEnter}, 1, LineField::kFileName},
    {{keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter}, 2, LineField::kDescription},
    {{kTyped18}, 1, LineField::kDrive},
    {{keys::kEnter, "C"}, 1, LineField::kPath},
    {{keys::kEnter, keys::kEnter, "\\PATHA", keys::kEnter}, 1, LineField::kFileName},
    {{keys::kDown}, 2, LineField::kDescription},
    {{keys::kUp}, 13, LineField::kDescription},
    {{keys::kEnter, keys::kDown}, 2, LineField::kDrive},
    {{keys::kEnter, keys::kEnter, keys::kUp}, 13, LineField::kPath},
    {{keys::kUp, keys::kDown}, 1, LineField::kDescription},
    {{keys::kUp, keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter}, 1, LineField::kDescription},
    {{keys::kShiftTab}, 13, LineField::kFileName},
    {{"abc", keys::kShiftTab}, 13, LineField::kFileName},
    {{keys::kEnter, keys::kEnter, keys::kShiftTab}, 1, LineField::kDrive},
    {{keys::kDown, keys::kShiftTab}, 1, LineField::kFileName},
    {{keys::kF1}, 1, LineField::kDescription, 1},
    {{keys::kEnter, keys::kF10}, 14, LineField::kDescription},
    {{keys::kF10, keys::kUp}, 26, LineField::kDescription},
    {{keys::kF10, keys::kShiftTab}, 26, LineField::kFileName},
    {{keys::kF10, keys::kUp, keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter}, 14, LineField::kDescription},
    {{keys::kF10, keys::kDown, keys::kF10}, 15, LineField::kDescription, 1},
    {{keys::kF10, keys::kDown, keys::kF1}, 1, LineField::kDescription},
};

TEST(SubMenuMoves, EachKeyLeadsToItsField) {
    for (const auto& c : kMoves) {
        std::string trace;
        // An extended key is a zero byte followed by a code. It is written as the code in angle
        // brackets so that no zero byte gets into the trace.
        for (const auto& key : c.keys) trace += (key[0] == '\0' ? "<" + std::to_string(key[1]) + ">" : key) + " ";
        SCOPED_TRACE(trace);
        Fixture f;
        f.directory.write("menu-K", fileOf(fullSubMenu()));
        for (const auto& key : c.keys) {
            // Longer text is typed character by character, while a single character or an extended
            // key is queued as one key. Without the test for the zero byte, an extended key would
            // be split into two keys.
            if (key.size() > 1 && key[0] != '\0')
                f.console.type(key);
            else
                f.console.queue({key});
        }
        // Escape follows "#" directly, so the case also depends on Escape storing the field being
        // typed before it saves.
        f.console.queue({"#", keys::kEscape});
        menumaint::sub_menu_editor::SubMenuVisit visit{"K", "Tools", {}};
        menumaint::sub_menu_editor::editSubMenuPages(f.program, visit);
        // The same expected lines are compared with the lines left in the visit and with the file,
        // so a save that differs from what was edited shows up.
        const menufiles::SubMenu expected = withMarker(c.index, c.field);
        EXPECT_EQ(visit.lines->lines, expected.lines);
        EXPECT_EQ(f.console.beeps(), c.beeps);
        EXPECT_EQ(f.directory.read("menu-K"), fileOf(expected));
    }
}

// One call of storeTyped on a single field. For drive and path cases, before and after hold the
// whole joined string, so a change to the other part is noticed too. A refused value must leave
// the string as it was.
struct StoreCase {
    const char* name;
    LineField field;
    std::string before;  // the value of the field's table
    std::string typed;
    std::string after;
    bool accepted = true;
};

// The drive is the first character and the path starts at the fourth. Typing a drive swaps that
// one character, or makes "a:\" from an empty string. Typing a path keeps the first three
// characters as they are, so "C: OLD" with "new" becomes "C: new", while the two characters of
// "C:" are first completed to "C:\". An extended key is refused as a drive because it is two
// characters long.
const std::vector<StoreCase> kStores = {
    {"nothing typed keeps the value", LineField::kPath, "C:\\DOS", "", "C:\\DOS"},
    {"description as typed", LineField::kDescription, "Old", " new Name", " new Name"},
    {"one blank is kept for the save to erase", LineField::kDescription, "Old", " ", " "},
    {"file name as typed", LineField::kFileName, "OLD.EXE", "wp.exe", "wp.exe"},
    {"a new drive keeps the path", LineField::kDrive, "C:\\DOS\\UTIL", "d", "d:\\DOS\\UTIL"},
    {"a new drive keeps a hand-edited path longer than the field", LineField::kDrive, "C:\\A_HAND_EDITED_LONG\\PATH",
     "d", "d:\\A_HAND_EDITED_LONG\\PATH"},
    {"a first drive gives the root", LineField::kDrive, "", "a", "a:\\"},
    {"a path replaces what follows the drive", LineField::kPath, "C:\\DOS", "util\\bin", "C:\\util\\bin"},
    {"a hand-edited drive part stays as it is", LineField::kPath, "C: OLD", "new", "C: new"},
    {"a drive part too short for the root mark gets it", LineField::kPath, "C:", "new", "C:\\new"},
    {"a leading backslash is dropped", LineField::kPath, "d:\\", "\\games", "d:\\games"},
    {"only one backslash is dropped", LineField::kPath, "d:\\", "\\\\x", "d:\\\\x"},
    {"a backslash alone gives the root", LineField::kPath, "C:\\DOS", "\\", "C:\\"},
    {"no path before a drive", LineField::kPath, "", "dos", "", false},
    {"a drive is one character", LineField::kDrive, "C:\\DOS", keys::extended(30), "C:\\DOS", false},
};

// Returns a reference, so the test can both set the value and read the result through it. Drive
// and path lead to the same string. Index 4 is the line that the test passes to storeTyped.
std::string& valueOf(menufiles::SubMenu& lines, LineField field) {
    if (field == LineField::kDescription) return lines.lines[4].description;
    if (field == LineField::kFileName) return lines.lines[4].fileName;
    return lines.lines[4].drivePath;
}

TEST(SubMenuFields, TypingStoresByTheFieldsRule) {
    for (const auto& c : kStores) {
        SCOPED_TRACE(c.name);
        menufiles::SubMenu lines;
        valueOf(lines, c.field) = c.before;
        // The line starts out empty apart from the field's value, so "no path before a drive"
        // really meets a line without a drive.
        EXPECT_EQ(menumaint::sub_menu_editor::storeTyped(lines, 4, c.field, c.typed), c.accepted);
        EXPECT_EQ(valueOf(lines, c.field), c.after);
    }
}

TEST(SubMenuFields, DriveAndPathShowFromTheirPlacesInUpperCase) {
    menufiles::SubMenu lines;
    // The drive comes from the first character, and the path from the fourth on, which skips ":\".
    // The last byte lies outside a to z and has to come through the upper-casing unchanged.
    lines.lines[2] = {"Mixed Case", "e:\\tools\\\x84", "run.bat"};
    EXPECT_EQ(menumaint::sub_menu_editor::shownValue(lines, 2, LineField::kDescription), "Mixed Case");
    EXPECT_EQ(menumaint::sub_menu_editor::shownValue(lines, 2, LineField::kDrive), "E");
    EXPECT_EQ(menumaint::sub_menu_editor::shownValue(lines, 2, LineField::kPath), "TOOLS\\\x84")
        << "letters a to z only";
    EXPECT_EQ(menumaint::sub_menu_editor::shownValue(lines, 2, LineField::kFileName), "RUN.BAT");
    EXPECT_EQ(menumaint::sub_menu_editor::shownValue(lines, 3, LineField::kDrive), "");
    EXPECT_EQ(menumaint::sub_menu_editor::shownValue(lines, 3, LineField::kPath), "");
}

}  // namespace
