// The escape sequences of a terminal's special keys and the PC key string of each.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// Escape sequence (starting with ESC) -> key string.
using KeyTable = std::map<std::string, std::string, std::less<>>;

// Looks up a terminfo string capability by its name ("kcuu1", "kLFT5", ...); empty when the
// terminal has none.
using CapabilityLookup = std::function<std::string(const std::string& name)>;

// The common xterm-style sequences of every key (CSI and SS3 forms, with the xterm
// modifier parameters 2 Shift, 3 Alt and 5 Ctrl), Alt with a character, and then the
// terminal's own sequences found by terminfo name, which win where they differ.
KeyTable buildKeyTable(const CapabilityLookup& lookup);

}  // namespace platform
