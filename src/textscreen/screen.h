// The screen conventions every screen is built by: the border, the hidden building of a
// screen, and the small writing verbs on page 0.
#pragma once

#include <string_view>

#include "textscreen/screen_context.h"

namespace textscreen {

// Clears the screen and draws the double-line border in frameColor; leaves frameColor on 0
// in effect and the cursor hidden at row 1, column 1.
void drawFrame(Screen& screen);
// Draws a double-line box from (top, left) to (bottom, right) in the colour in effect, its
// inside blanked.
void drawBox(Screen& screen, int top, int left, int bottom, int right);
// Holds screen output back while a screen is built.
void showBackgroundPage(Screen& screen);
// Shows the finished screen at once.
void showForegroundPage(Screen& screen);

void setColor(Screen& screen, int foreground, int background);
void setForeground(Screen& screen, int foreground);
// Places the cursor and writes `text` (CP437 codes) there.
void writeAt(Screen& screen, int row, int column, std::string_view text);
// Hides the cursor, places it and writes `text`.
void writeHiddenAt(Screen& screen, int row, int column, std::string_view text);
void beep(Screen& screen);

}  // namespace textscreen
