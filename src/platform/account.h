// The account this program runs for, from the password database, and its terminal.
#pragma once

#include <string>

namespace platform {

// The name of the user this program runs as; "uid N" when it has no entry.
std::string userName();

// That user's home directory; empty when it has no entry.
std::string homeDirectory();

// The terminal on `fd` ("/dev/pts/3"), or "none".
std::string terminalName(int fd);

}  // namespace platform
