// Code page 437, the PC character set, against Unicode: the glyph of each code, the code of
// each character a keyboard may type, and what to show where a locale lacks a glyph.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a CP437 code: 1 to 31 and 127 are their PC glyphs (smileys,
// arrows, the house), 0 is U+0000 and 255 the no-break space.
char32_t cp437ToUnicode(std::uint8_t code);

// CP437 text in the multibyte encoding of the current locale (LC_CTYPE), each code as
// cp437ToUnicode has it: a stored name as a terminal in that locale shows it, and as a file
// named there is spelled on disk. Nothing when the locale has no form for one of the codes
// (anything but ASCII in the C locale).
std::optional<std::string> cp437ToLocale(std::string_view text);

// The glyph to draw for a code: as cp437ToUnicode, but 0 and 255 are a plain blank.
char32_t cp437Glyph(std::uint8_t code);

// The CP437 code of a typed character, or nothing when CP437 lacks it. Besides the exact
// inverse of cp437ToUnicode it takes the look-alikes keyboards produce (Greek small beta
// for sharp s, Greek mu for the micro sign, the ohm sign for omega, ...).
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

// How a code is shown on a display whose locale cannot show its glyph.
struct GlyphFallback {
    char lineDrawing;  // the VT100 line-drawing letter (as in terminfo's acsc), or 0 for none
    char ascii;        // the nearest printable ASCII character
};
GlyphFallback cp437Fallback(std::uint8_t code);

// What a display draws for a code: its glyph where the locale can show it, else the
// terminal's line-drawing character where the terminal has one (`acsc` is terminfo's list
// of letter pairs), else the ASCII stand-in.
struct DisplayGlyph {
    enum class Kind { kGlyph, kLineDrawing, kAscii };
    Kind kind;
    char32_t character;
    bool operator==(const DisplayGlyph&) const = default;
};
DisplayGlyph displayGlyph(std::uint8_t code, const std::function<bool(char32_t)>& localeShows, std::string_view acsc);

}  // namespace platform
