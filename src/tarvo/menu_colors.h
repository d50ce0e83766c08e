// The colours of the main menu program's screens, by role, from the configuration.
#pragma once

#include "menufiles/configuration.h"

namespace tarvo {

// PC colour numbers: foregrounds 0 to 15, a background 0 to 7 that fills the inside of the
// border (the border itself stands on black).
struct MenuColors {
    int outerBox = 1;
    int background = 0;
    int titles = 6;
    int innerBox = 1;
    int text = 7;
    int timeDate = 7;
    bool operator==(const MenuColors&) const = default;
};

// The colours the configuration's palette numbers select. A role whose number is missing,
// outside 1 to 13, or would not show on the background (the same colour) takes the
// maintenance program's colour for it: the boxes the frame colour, the titles brown, the
// text and the clock white; and where that would not show either, black or white, whichever
// does. A background number outside 1 to 13 is black; a bright one shows as its dim form,
// as on the PC. On a monochrome display the configuration's colours are not used.
MenuColors menuColors(const menufiles::Configuration& configuration, bool monochrome);

}  // namespace tarvo
