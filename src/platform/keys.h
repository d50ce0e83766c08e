// Key strings of the PC keyboard, as the platform layer delivers them.
#pragma once

#include <string>
#include <string_view>

namespace platform::keys {

inline std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

inline const std::string kEnter = "\r";
inline const std::string kEscape = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline const std::string kShiftTab = extended(15);
inline const std::string kF1 = extended(59);
inline const std::string kF10 = extended(68);
inline const std::string kHome = extended(71);
inline const std::string kUp = extended(72);
inline const std::string kPageUp = extended(73);
inline const std::string kLeft = extended(75);
inline const std::string kRight = extended(77);
inline const std::string kEnd = extended(79);
inline const std::string kDown = extended(80);
inline const std::string kPageDown = extended(81);
inline const std::string kInsert = extended(82);
inline const std::string kDelete = extended(83);
// A keystroke with no PC form (an unknown escape sequence, a character CP437 lacks):
// every field refuses it and every menu beeps at it.
inline const std::string kUnknown = extended(0);

// A paste: this mark, then the pasted text's characters as CP437 codes (0 for one that
// code page 437 lacks). The terminal marks a paste, so it is told from typing.
inline const std::string kPaste = extended(255);
inline bool isPaste(std::string_view key) { return key.substr(0, kPaste.size()) == kPaste; }

// Fn for n = 1 to 10.
inline std::string function(int n) { return extended(58 + n); }

}  // namespace platform::keys
