// The console on a real terminal: terminfo's strings, frames encoded here.
#pragma once

#include <termios.h>

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminfo_entry.h"

namespace platform {

// Takes over standard input and output for the terminal whose terminfo entry `entry` is, the
// current one, which addresses the cursor; `original` holds the modes found. Returns nullptr,
// with `error` set, when it cannot; the entry is freed then, or else when the console is.
std::unique_ptr<Console> startTerminalConsole(TerminfoEntry entry, const termios& original, std::string& error);

}  // namespace platform
