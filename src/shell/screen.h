// The screen conventions every screen is built by: the border, the hidden building of a
// screen, and the small writing verbs on page 0.
#pragma once

#include <string_view>

#include "shell/program.h"

namespace shell {

// Clears the screen and draws the double-line border in frameColor; leaves frameColor on 0
// in effect and the cursor hidden at row 1, column 1.
void drawFrame(Program& program);
// Holds screen output back while a screen is built.
void showBackgroundPage(Program& program);
// Shows the finished screen at once.
void showForegroundPage(Program& program);

void setColor(Program& program, int foreground, int background);
void setForeground(Program& program, int foreground);
// Places the cursor and writes `text` (CP437 codes) there.
void writeAt(Program& program, int row, int column, std::string_view text);
// Hides the cursor, places it and writes `text`.
void writeHiddenAt(Program& program, int row, int column, std::string_view text);
void beep(Program& program);

}  // namespace shell
