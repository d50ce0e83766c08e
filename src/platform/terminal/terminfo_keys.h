// Terminfo look-ups: string, number and boolean capabilities, and the key table of a terminal type.
#pragma once

#include <string>
#include <string_view>

#include "platform/key_table.h"

namespace platform {

// The string capability `name` of the terminal that ncurses has set up now; empty when
// the terminal has none.
std::string terminfoString(const std::string& name);

// The number capability `name`; -1 when the terminal has none.
int terminfoNumber(const std::string& name);

// Whether the terminal has the boolean capability `name`.
bool terminfoFlag(const std::string& name);

// `bytes` without terminfo's padding (`$<5>`, `$<200/>`, `$<2.5*>`): delays for slow
// hardware terminals, which a terminal emulator does not need and must not be sent.
std::string withoutPadding(std::string_view bytes);

// The string capability `name` as it is sent: without its padding.
std::string terminfoOutput(const std::string& name);

// The key table of the terminal that ncurses has set up now.
KeyTable currentTerminalKeyTable();

// The key table of terminal type `term`, read from the terminfo database without a
// terminal; empty when the type is unknown.
KeyTable keyTableForTerminalType(const std::string& term);

}  // namespace platform
