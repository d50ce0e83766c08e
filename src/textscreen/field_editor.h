// The single-line field editor through which every typed value is read.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "textscreen/screen_context.h"

namespace textscreen {

// The page key that ends a field besides Enter, Escape, Up and Down: the sub-menu editor's
// F10 on its first page and F1 on its second. Elsewhere both only beep.
enum class PageKey { kNone, kF10, kF1 };

// Where a field is on the screen and how it is typed into.
struct FieldLayout {
    int row = 0;
    int column = 0;
    int length = 0;
    bool masked = false;  // shown as asterisks, printable ASCII only
    PageKey pageKey = PageKey::kNone;
};

// What one edit gave: the text typed (empty after Shift+Tab) and the key that ended the
// edit, which is the last character typed when the field filled up.
struct FieldResult {
    std::string text;
    platform::Key key;
};

// Reads one typed value into the field `layout` describes. The edit always starts empty.
FieldResult editField(Screen& screen, const FieldLayout& layout);

// Whether a field refuses this key outright (beep, nothing stored): a key no data file can
// hold (a double quote or byte 26), a keystroke with no PC form, or, in a masked field, any
// character outside 32 to 126, which the stored password form cannot carry.
bool fieldRefuses(std::string_view key, bool masked);

}  // namespace textscreen
