// The state every screen is drawn with: the console, the start-up values the screen
// conventions read, and the field editor's exchange values. Each program's context derives
// from it, so the screen verbs take either.
#pragma once

#include <string>

#include "platform/console.h"

namespace textscreen {

// The field editor's exchange values: the caller sets the first five, the editor the last two.
struct FieldState {
    int fieldRow = 0;
    int fieldColumn = 0;
    int fieldLength = 0;
    int fieldKeyMode = 0;  // 1: F10 ends a field; 2: F1 does
    bool fieldMasked = false;
    std::string fieldText;
    std::string fieldKey;
};

struct Screen {
    explicit Screen(platform::Console& screenAndKeys) : console(screenAndKeys) {}

    platform::Console& console;
    int frameColor = 0;  // the border's colour: 1, or 2 on a monochrome display
    int videoMode = 0;   // 7 for a monochrome display, else 3
    FieldState field;
};

}  // namespace textscreen
