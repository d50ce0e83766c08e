// The main menu in memory and the menu list screen's setting and flag.
#pragma once

#include "menufiles/main_menu_file.h"

namespace mainmenu {

struct MainMenuState : menufiles::MainMenuTables {
    // 1: the main menu form of the list screen; any other value: the sub-menu form.
    int listScreenMode = 0;
    // Set when the list screen must clear the screen and draw the border first.
    bool listNeedsFrame = false;
};

}  // namespace mainmenu
