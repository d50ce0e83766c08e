/*
 * Maps each field of the list screen to its position and works out which field a key leads to. It
 * keeps no state: the caller passes in the current field and stores the one returned. Stepping
 * past either end is settled in the two small constructors, so the key rules can simply add or
 * subtract one.
 */
#include "menumaint/main_menu_editor/main_menu_fields.h"

#include "platform/keys.h"

namespace menumaint::main_menu_editor {

namespace keys = platform::keys;

namespace {

constexpr int kLetters = 26;
constexpr int kLettersPerColumn = 13;
constexpr int kFirstEntryRow = 9;

// The description of letter k; before A and after Z lies the title.
MainMenuField description(int k) {
    if (k < 0 || k >= kLetters) return kTitleField;
    return {FieldKind::kDescription, k};
}

// The password of letter k; the passwords wrap around from Z to A and back.
MainMenuField password(int k) {
    // Unlike the descriptions, this column never leads to the title: Up from A gives Z.
    if (k < 0) k = kLetters - 1;
    if (k >= kLetters) k = 0;
    return {FieldKind::kPassword, k};
}

MainMenuField afterTitle(const std::string& key) {
    if (key == keys::kUp || key == keys::kShiftTab) return description(kLetters - 1);
    return description(0);
}

MainMenuField afterDescription(int k, const std::string& key) {
    if (key == keys::kDown) return description(k + 1);
    if (key == keys::kUp) return description(k - 1);
    // A needs its own case, since password(-1) would wrap to Z's password instead of reaching the
    // title.
    if (key == keys::kShiftTab) return k == 0 ? kTitleField : password(k - 1);
    return password(k);
}

MainMenuField afterPassword(int k, const std::string& key) {
    if (key == keys::kDown) return password(k + 1);
    if (key == keys::kUp) return password(k - 1);
    if (key == keys::kShiftTab) return description(k);
    // After Z's password k + 1 is 26, which description() turns into the title, closing the cycle.
    return description(k + 1);
}

}  // namespace

FieldPlace placeOf(MainMenuField field) {
    const int k = field.letter;
    const bool left = k < kLettersPerColumn;
    // Thirteen letters to a column: P, letter 15, stands on row 9 + 15 % 13 = 11 in the right
    // half. The title ignores this row.
    const int row = kFirstEntryRow + k % kLettersPerColumn;
    switch (field.kind) {
        case FieldKind::kTitle: return {6, 24, 51};
        case FieldKind::kDescription: return {row, left ? 12 : 46, 19};
        case FieldKind::kPassword: return {row, left ? 34 : 68, 5};
    }
    return {};
}

MainMenuField fieldAfter(MainMenuField field, const std::string& key) {
    switch (field.kind) {
        case FieldKind::kTitle: return afterTitle(key);
        case FieldKind::kDescription: return afterDescription(field.letter, key);
        case FieldKind::kPassword: return afterPassword(field.letter, key);
    }
    return kTitleField;
}

}  // namespace menumaint::main_menu_editor
