// What the stand-in main menu program reads: the main menu file "main" and the colours of
// the configuration file "mencfig.ctr". Both are only read, never created or written.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarvo {

struct MainMenu {
    std::string title;
    std::array<std::string, 26> descriptions{};  // entry 0 is letter A
};

// The screen colours, as PC colour numbers: foregrounds 0 to 15, a background 0 to 7 that
// fills the inside of the border.
struct MenuColors {
    int text = 7;
    int innerBox = 1;
    int titles = 6;
    int outerBox = 1;
    int background = 0;
};

// The title and the 26 descriptions of "main" (any letter case); a missing or short file
// leaves them empty.
MainMenu readMainMenu(platform::FileSystem& files);

// The colours that "mencfig.ctr" sets, each role falling back to its usual colour when the
// file is missing, the value is empty or no colour number, or it would hide the text on the
// background. `frameColor` is the usual colour of the boxes; with `monochrome` the file's
// colours are not used at all.
MenuColors readMenuColors(platform::FileSystem& files, int frameColor, bool monochrome);

}  // namespace tarvo
