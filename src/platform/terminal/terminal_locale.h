// What the locale and the terminal can show and what the keyboard sends: the glyph drawn
// for each CP437 code, and how bytes of 128 and up are read.
#pragma once

#include "platform/frame_encoder.h"
#include "platform/key_parser.h"

namespace platform {

// The bytes each CP437 code is drawn with on the terminal set up now, in the current locale.
GlyphTable chooseGlyphs();

// How the current locale reads bytes of 128 and up.
InputCharset localeInputCharset();

}  // namespace platform
