// The state every screen is drawn with: the console and the start-up values the screen
// conventions read. Each program's context derives from it, so the screen verbs and the
// field editor take either.
#pragma once

#include "platform/console.h"

namespace textscreen {

struct Screen {
    explicit Screen(platform::Console& screenAndKeys) : console(screenAndKeys) {}

    platform::Console& console;
    int frameColor = 0;  // the border's colour: 1, or 2 on a monochrome display
    int videoMode = 0;   // 7 for a monochrome display, else 3
};

}  // namespace textscreen
