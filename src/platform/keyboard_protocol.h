// The progressive keyboard protocol some terminals speak (keys as CSI code ; modifiers u):
// the query, the mode that sends Escape as a sequence of its own, and its keys in the bytes
// a terminal without the protocol sends for them.
#pragma once

#include <string>
#include <string_view>

namespace platform::keyboard_protocol {

// Asks which modes the terminal has on; a terminal that speaks the protocol answers
// CSI ? flags u, any other ignores it.
inline constexpr std::string_view kQuery = "\x1b[?u";
// Pushes the mode "disambiguate escape codes": Escape, Alt and Ctrl keys come as CSI u.
inline constexpr std::string_view kEnable = "\x1b[>1u";
// Pops it again.
inline constexpr std::string_view kDisable = "\x1b[<u";
// Sets the flags in effect to none, whatever another program pushed and left.
inline constexpr std::string_view kReset = "\x1b[=0;1u";

// Whether `sequence` is the terminal's answer to the query.
bool isReply(std::string_view sequence);

// The bytes a terminal without the protocol sends for the key `sequence` (CSI code ;
// modifiers u): Escape, a control byte, ESC before a character for Alt. Empty when
// `sequence` is no such key or the key has no such bytes.
std::string legacyBytes(std::string_view sequence);

}  // namespace platform::keyboard_protocol
