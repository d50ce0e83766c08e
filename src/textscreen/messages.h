// The fixed lines that several screens share.
#pragma once

#include "textscreen/screen_context.h"

namespace textscreen {

// Row 24, the message row inside the frame: columns 2 to 79.
inline constexpr int kMessageRow = 24;
inline constexpr int kMessageColumn = 2;
inline constexpr int kMessageWidth = 78;

// "One Moment Please", blinking, centred on row 24 with the cursor hidden: shown while a
// screen is loaded and built.
void writeWaitMessage(Screen& screen);

// The hint on row 24 of the screens that list lines: how a line is erased.
void writeEraseHint(Screen& screen);

// "One Moment Please" in place of the erase hint (columns 5 to 75 blanked first), shown at
// once: while the screen's lines are saved.
void showWaitForSave(Screen& screen);

}  // namespace textscreen
