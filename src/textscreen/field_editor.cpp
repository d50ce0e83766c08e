/*
 * Reads one value key by key into slots, one for each position of the field, with p as the
 * cursor's position. Each key is tested in a fixed order: Shift+Tab, paste, ending keys,
 * Backspace, refused keys, and what is left is typed. The result goes back through screen.field:
 * fieldText is joined from the slots, and fieldKey tells which key ended the edit.
 */
#include "textscreen/field_editor.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace textscreen {

namespace keys = platform::keys;

namespace {

using color::kFieldBackground;
constexpr int kTypedForeground = color::kTypedText;
constexpr int kFillForeground = color::kFieldFill;

// F10 ends the field only in key mode 1 and F1 only in mode 2.
bool endsField(const std::string& key, int keyMode) {
    return key == keys::kEnter || key == keys::kEscape || key == keys::kDown || key == keys::kUp ||
           (key == keys::kF10 && keyMode == 1) || (key == keys::kF1 && keyMode == 2);
}

bool onlyBeeps(const std::string& key) {
    if (key == keys::kTab) return true;
    // Keys without a character arrive as a zero byte and a scan code.
    if (key.size() != 2 || key[0] != '\0') return false;
    int scan = static_cast<unsigned char>(key[1]);
    return scan >= 59 && scan <= 83;
}

std::string joined(const std::vector<std::string>& slots) {
    std::string text;
    for (const auto& slot : slots) text += slot;
    return text;
}

size_t filledCount(const std::vector<std::string>& slots) {
    size_t count = 0;
    while (count < slots.size() && !slots[count].empty()) ++count;
    return count;
}

// Enter, Escape, Up, Down and the page keys: fill the rest of a typed field with underscores.
void finish(Screen& screen, const std::vector<std::string>& slots) {
    auto& field = screen.field;
    setColor(screen, kFillForeground, kFieldBackground);
    // A field with nothing in it is left as it is on the screen; only the colour has changed.
    if (slots[0].empty()) return;
    size_t first = filledCount(slots);
    // With "AB" in a field of 5 at column 30, three underscores go to columns 32 to 34.
    writeAt(screen, field.fieldRow, field.fieldColumn + static_cast<int>(first),
            std::string(static_cast<size_t>(field.fieldLength) - first, '_'));
}

// A paste: its characters typed from the cursor on, up to the field's last position, and
// never ending the field. Line ends and other control characters are left out; anything
// cut off or refused (a character code page 437 lacks is 0 in the paste) gets one beep. A
// paste that fills the field leaves the cursor on its last position, as a Backspace would.
void typePaste(Screen& screen, std::vector<std::string>& slots, int& p, std::string_view text) {
    auto& field = screen.field;
    const int length = field.fieldLength;
    bool leftOut = false;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        bool noCp437Form = code == 0;
        // Byte 26 is dropped here in silence as a control character, while code 0 goes on to be
        // counted as left out.
        if ((code < 32 || code == 127) && !noCp437Form) continue;
        // The test for p == length comes before the write, so a long paste cannot run past the
        // last slot.
        if (p == length || noCp437Form || fieldRefuses(std::string_view(&c, 1), field.fieldMasked)) {
            leftOut = true;
            continue;
        }
        setColor(screen, kTypedForeground, kFieldBackground);
        writeAt(screen, field.fieldRow, field.fieldColumn + p, field.fieldMasked ? "*" : std::string(1, c));
        slots[static_cast<size_t>(p++)] = std::string(1, c);
    }
    // Five characters in a field of 5 leave p at 5, which is no slot; 4 keeps it valid for the
    // next key. A character typed there replaces the fifth and ends the field.
    if (p == length) --p;
    if (leftOut) beep(screen);
}

}  // namespace

bool fieldRefuses(std::string_view key, bool masked) {
    if (key == keys::kUnknown) return true;
    for (char c : key) {
        auto code = static_cast<unsigned char>(c);
        if (code == '"' || code == 26) return true;
        if (masked && (code < 32 || code > 126)) return true;
    }
    return false;
}

// The key mode is not set here: the one last stored in screen.field applies, so callers choose it
// beforehand.
void editFieldAt(Screen& screen, int row, int column, int length, bool masked) {
    auto& field = screen.field;
    field.fieldRow = row;
    field.fieldColumn = column;
    field.fieldLength = length;
    field.fieldMasked = masked;
    editField(screen);
}

void editField(Screen& screen) {
    auto& field = screen.field;
    auto& page = screen.console.screen();
    const int length = field.fieldLength;
    std::vector<std::string> slots(static_cast<size_t>(length));
    // Slots before p are filled and slots after it are empty; slot p itself is filled only after a
    // Backspace or a paste that reached the end.
    int p = 0;
    field.fieldText.clear();
    for (;;) {
        field.fieldKey.clear();
        page.setCursorShape(0, 7);
        page.setCursorVisible(true);
        page.locate(field.fieldRow, field.fieldColumn + p);
        const std::string key = screen.console.readKey();
        field.fieldKey = key;

        // Returns before the slots are joined, so fieldText stays empty, unlike after Escape.
        if (key == keys::kShiftTab) return;
        // The marker in front of the pasted text is cut off, and the edit goes on whatever the
        // text holds.
        if (keys::isPaste(key)) {
            typePaste(screen, slots, p, std::string_view(key).substr(keys::kPaste.size()));
            continue;
        }
        if (endsField(key, field.fieldKeyMode)) {
            finish(screen, slots);
            field.fieldText = joined(slots);
            return;
        }
        if (key == keys::kBackspace) {
            // Clears the slot under the cursor, then steps back. After "AB" the first Backspace
            // clears the empty third slot and lands on B; the second clears B and lands on A. At
            // position 0 the cursor stays.
            setColor(screen, kFillForeground, kFieldBackground);
            page.write("_");
            slots[static_cast<size_t>(p)].clear();
            if (p > 0) --p;
            setColor(screen, kTypedForeground, kFieldBackground);
            continue;
        }
        if (onlyBeeps(key) || fieldRefuses(key, field.fieldMasked)) {
            beep(screen);
            continue;
        }
        setColor(screen, kTypedForeground, kFieldBackground);
        page.write(field.fieldMasked ? std::string(key.size(), '*') : key);
        slots[static_cast<size_t>(p)] = key;
        // Filling the last position ends the edit without Enter: in a field of 5 the fifth
        // character is then both the end of fieldText and the value of fieldKey.
        if (++p == length) {
            field.fieldText = joined(slots);
            return;
        }
    }
}

}  // namespace textscreen
