// Terminfo look-ups: string capabilities, and the key table of a terminal type.
#pragma once

#include <string>

#include "platform/key_table.h"

namespace platform {

// The string capability `name` of the terminal that ncurses has set up now; empty when
// the terminal has none.
std::string terminfoString(const std::string& name);

// The key table of the terminal that ncurses has set up now.
KeyTable currentTerminalKeyTable();

// The key table of terminal type `term`, read from the terminfo database without a
// terminal; empty when the type is unknown.
KeyTable keyTableForTerminalType(const std::string& term);

}  // namespace platform
