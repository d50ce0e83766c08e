// The four fields of a sub-menu line: where they stand, what they show, how typing into one
// changes the line, and where the cursor goes when a field ends.
#pragma once

#include <string>
#include <string_view>

#include "menufiles/sub_menu_file.h"

namespace menumaint::sub_menu_editor {

inline constexpr int kLinesPerPage = 13;

enum class LineField { kDescription, kDrive, kPath, kFileName };

struct FieldSpan {
    int column;
    int length;
};

// Column and length of a field on its row: 7/18, 27/1, 30/19, 50/27.
FieldSpan fieldSpan(LineField field);

// A field of the page: line 1 to 13 (on screen row line + 7) and which of its four fields.
struct FieldPlace {
    int line = 1;
    LineField field = LineField::kDescription;
    bool operator==(const FieldPlace&) const = default;
};

// The screen row of a line of the page: rows 8 to 20.
inline int lineRow(int line) { return line + 7; }

// The sub-menu's line index (0 to 25) of a line of a page: lines 1 to 13 of page 1 are A to
// M, of page 2 N to Z.
inline int lineIndex(int page, int line) { return line - 1 + kLinesPerPage * (page - 1); }

// Where editing goes on after a field ended with `key` (Escape and the page keys aside):
// Shift+Tab back one field, Down and Up to the same field of the next or previous line, any
// other key on to the next field; lines wrap around within the page.
FieldPlace placeAfter(FieldPlace place, std::string_view key);

// What a field shows for line `index` (0 to 25): the description as typed; the drive, the path
// and the file name in upper case.
std::string shownValue(const menufiles::SubMenu& subMenu, int index, LineField field);

// Stores `typed` into line `index` by the field's rule; empty text keeps the value.
// A "\" at the start of a path is dropped, a new drive keeps the path, and a new path keeps
// the drive. Returns false, storing nothing, for a path on a line that has no drive yet
// (the line would have no drive letter to show) and for a drive that is not one character.
bool storeTyped(menufiles::SubMenu& subMenu, int index, LineField field, std::string_view typed);

}  // namespace menumaint::sub_menu_editor
