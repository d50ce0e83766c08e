// The menu list screen's setting and flag.
#pragma once

namespace mainmenu {

struct MenuListState {
    // 1: the main menu form of the list screen; any other value: the sub-menu form.
    int listScreenMode = 0;
    // Set when the list screen must clear the screen and draw the border first.
    bool listNeedsFrame = false;
};

}  // namespace mainmenu
