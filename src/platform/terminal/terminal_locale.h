// What the locale and the terminal can show and what the keyboard sends: the glyph drawn
// for each CP437 code, and how bytes of 128 and up are read.
#pragma once

#include <curses.h>

#include <array>

#include "platform/key_parser.h"

namespace platform {

// A glyph as ncurses draws it: a character, with A_ALTCHARSET for a line-drawing letter.
struct Glyph {
    wchar_t character;
    attr_t attributes;
};

// How each CP437 code is drawn on the terminal ncurses has set up, in the current locale.
std::array<Glyph, 256> chooseGlyphs();

// How the current locale reads bytes of 128 and up.
InputCharset localeInputCharset();

}  // namespace platform
