// The console on a real terminal, through ncursesw.
#pragma once

#include <termios.h>

#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

// Sets up ncurses on standard input and output for terminal type `term`, whose terminfo
// entry is known to exist and to address the cursor; `original` holds the modes found.
// Returns nullptr, with `error` set, when ncurses cannot start.
std::unique_ptr<Console> startTerminalConsole(const std::string& term, const termios& original, std::string& error);

}  // namespace platform
