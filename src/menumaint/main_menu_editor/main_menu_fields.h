// The 53 fields of the main menu editor (the title, and for each letter a description and a
// password), where each lies on the list screen, and how the keys move between them.
#pragma once

#include <string>

namespace menumaint::main_menu_editor {

enum class FieldKind { kTitle, kDescription, kPassword };

struct MainMenuField {
    FieldKind kind = FieldKind::kTitle;
    int letter = 0;  // 0 (A) to 25 (Z) for a description or password; 0 for the title
    bool operator==(const MainMenuField&) const = default;
};

struct FieldPlace {
    int row = 0;
    int column = 0;
    int length = 0;
};

inline constexpr MainMenuField kTitleField{};

// Row, first column and length of a field on the list screen.
FieldPlace placeOf(MainMenuField field);

// The field to edit after `field` ended on `key`: Enter or a full field (any key other than
// Down, Up and Shift+Tab) goes on in the order title, A's description, A's password, B's
// description ... Z's password, title; Up and Down keep to the column of descriptions (with
// the title) or of passwords; Shift+Tab goes back one field.
MainMenuField fieldAfter(MainMenuField field, const std::string& key);

}  // namespace menumaint::main_menu_editor
