// The key table of a terminal type, from its terminfo entry.
#pragma once

#include <string>

#include "platform/key_table.h"

namespace platform {

// The key table of the terminal that ncurses has set up now.
KeyTable currentTerminalKeyTable();

// The key table of terminal type `term`, read from the terminfo database without a
// terminal; empty when the type is unknown.
KeyTable keyTableForTerminalType(const std::string& term);

}  // namespace platform
