// The single-line field editor through which every typed value is read.
#pragma once

#include <string_view>

#include "textscreen/screen_context.h"

namespace textscreen {

// Reads one typed value into the field described by screen.field (row, column, length,
// key mode, masking) and sets fieldText and fieldKey. The edit always starts empty.
void editField(Screen& screen);

// Sets the field's place and masking, then edits it.
void editFieldAt(Screen& screen, int row, int column, int length, bool masked);

// Whether a field refuses this key outright (beep, nothing stored): a key no data file can
// hold (a double quote or byte 26), a keystroke with no PC form, or, in a masked field, any
// character outside 32 to 126, which the stored password form cannot carry.
bool fieldRefuses(std::string_view key, bool masked);

}  // namespace textscreen
