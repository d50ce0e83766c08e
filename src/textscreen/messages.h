// The fixed lines that several screens share.
#pragma once

#include "textscreen/screen_context.h"

namespace textscreen {

// "One Moment Please", blinking, centred on row 24 with the cursor hidden: shown while a
// screen is loaded and built.
void writeWaitMessage(Screen& screen);

// The hint on row 24 of the screens that list lines: how a line is erased.
void writeEraseHint(Screen& screen);

}  // namespace textscreen
