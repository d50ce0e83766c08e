/*
 * Reads one value key by key into a row of slots, one per screen position, with `p` as the
 * cursor's slot. editField sorts each key in a fixed order: Shift+Tab, paste, ending keys,
 * Backspace, refused keys, and last the characters to store. Filled slots run from the first
 * without a gap and reach at most the cursor, which finish relies on when it draws the
 * underscores. The field's length must be at least 1.
 */
#include "textscreen/field_editor.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/trace.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace textscreen {

namespace keys = platform::keys;

namespace {

using color::kFieldBackground;
constexpr int kTypedForeground = color::kTypedText;
constexpr int kFillForeground = color::kFieldFill;

bool endsField(const std::string& key, PageKey pageKey) {
    return key == keys::kEnter || key == keys::kEscape || key == keys::kDown || key == keys::kUp ||
           (key == keys::kF10 && pageKey == PageKey::kF10) || (key == keys::kF1 && pageKey == PageKey::kF1);
}

// Asked only after endsField, so F10 or F1 gets here, and beeps, only where the layout does not
// name it as the page key.
bool onlyBeeps(const std::string& key) {
    if (key == keys::kTab) return true;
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
void finish(Screen& screen, const FieldLayout& field, const std::vector<std::string>& slots) {
    setColor(screen, kFillForeground, kFieldBackground);
    // With nothing typed, the field stays on the screen as it is; only the colour has changed.
    if (slots[0].empty()) return;
    size_t first = filledCount(slots);
    writeAt(screen, field.row, field.column + static_cast<int>(first),
            std::string(static_cast<size_t>(field.length) - first, '_'));
}

// A paste: its characters typed from the cursor on, up to the field's last position, and
// never ending the field. Line ends and other control characters are left out; anything
// cut off or refused (a character code page 437 lacks is 0 in the paste) gets one beep. A
// paste that fills the field leaves the cursor on its last position, as a Backspace would.
void typePaste(Screen& screen, const FieldLayout& field, std::vector<std::string>& slots, int& p,
               std::string_view text) {
    const int length = field.length;
    bool leftOut = false;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        // Code 0 is kept apart from the other control characters, which are dropped silently,
        // because it stands for a character the user should hear was lost.
        bool noCp437Form = code == 0;
        if ((code < 32 || code == 127) && !noCp437Form) continue;
        if (p == length || noCp437Form || fieldRefuses(std::string_view(&c, 1), field.masked)) {
            leftOut = true;
            continue;
        }
        setColor(screen, kTypedForeground, kFieldBackground);
        writeAt(screen, field.row, field.column + p, field.masked ? "*" : std::string(1, c));
        slots[static_cast<size_t>(p++)] = std::string(1, c);
    }
    // editField indexes the slots with `p`, so it must not stay at `length`. With length 5,
    // pasting "ABCDEFG" stores A to E, leaves out F and G, sets `p` back to 4 and beeps once; the
    // next character typed replaces E and ends the field.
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

FieldResult editField(Screen& screen, const FieldLayout& field) {
    auto& page = screen.console.screen();
    // A named local, so that it lasts until the edit returns and spans every key read below.
    const platform::trace::HiddenKeys hidden(field.masked);
    const int length = field.length;
    std::vector<std::string> slots(static_cast<size_t>(length));
    int p = 0;
    for (;;) {
        page.setCursorShape(0, 7);
        page.setCursorVisible(true);
        page.locate(field.row, field.column + p);
        const platform::Key key = screen.console.readKey();

        // Unlike Escape, this drops the text and skips finish.
        if (key == keys::kShiftTab) return {{}, key};
        if (keys::isPaste(key)) {
            typePaste(screen, field, slots, p, std::string_view(key).substr(keys::kPaste.size()));
            continue;
        }
        if (endsField(key, field.pageKey)) {
            finish(screen, field, slots);
            return {joined(slots), key};
        }
        // Clears the slot under the cursor, then steps left. After "AB" the cursor is on the empty
        // third slot, so the first Backspace only moves onto B and the second clears it. The write
        // moves the screen cursor on; the locate at the top of the loop puts it back.
        if (key == keys::kBackspace) {
            setColor(screen, kFillForeground, kFieldBackground);
            page.write("_");
            slots[static_cast<size_t>(p)].clear();
            if (p > 0) --p;
            setColor(screen, kTypedForeground, kFieldBackground);
            continue;
        }
        if (onlyBeeps(key) || fieldRefuses(key, field.masked)) {
            beep(screen);
            continue;
        }
        setColor(screen, kTypedForeground, kFieldBackground);
        page.write(field.masked ? std::string(key.size(), '*') : key);
        slots[static_cast<size_t>(p)] = key;
        // A full field ends at once, so `p` never reaches the next turn equal to `length`.
        if (++p == length) return {joined(slots), key};
    }
}

}  // namespace textscreen
