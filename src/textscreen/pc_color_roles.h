// The PC colours of the text-screen look, named by what they colour. Foregrounds 0 to 15,
// 16 and up blink; a background shows modulo 8, so kFieldBackground (8) is black.
#pragma once

namespace textscreen::color {

inline constexpr int kBlack = 0;
inline constexpr int kBorder = 1;             // boxes on a colour display (the frame colour)
inline constexpr int kMonochromeBorder = 2;   // boxes on a monochrome display
inline constexpr int kHeading = 6;            // titles and headings (brown)
inline constexpr int kText = 7;               // ordinary text (white)
inline constexpr int kKeyName = 14;           // a key's name such as "[ESC]" (yellow)
inline constexpr int kHint = 4;               // the hint lines below a screen (red)
inline constexpr int kFailure = 12;           // a failed save's message (light red)
inline constexpr int kWaitMessage = 20;       // "One Moment Please" and the hand-over (blinking red)
inline constexpr int kTypedText = 14;         // what is typed into a field
inline constexpr int kFieldFill = 6;          // the underscores of a field
inline constexpr int kFieldBackground = 8;    // under a field: black
inline constexpr int kPaletteBackground = 1;  // behind the colour palette's blocks (blue)

}  // namespace textscreen::color
