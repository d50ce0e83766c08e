// The real terminal, described by terminfo.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

// Takes over the terminal on standard input and output. When that cannot be done (not a
// terminal, TERM unset or unknown, no cursor addressing) returns nullptr with `error` set to
// one line for standard error, and leaves the terminal modes as they were.
std::unique_ptr<Console> openTerminal(std::string& error);

}  // namespace platform
