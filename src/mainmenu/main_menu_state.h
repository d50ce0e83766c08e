// The main menu in memory and the menu list screen's setting and flag.
#pragma once

#include <array>
#include <string>

namespace mainmenu {

struct MainMenuState {
    // Slots 1 to 27 (slot 0 unused): slot 1 the title, slot k + 1 the entry of letter k.
    std::array<std::string, 28> mainMenuText{};
    std::array<std::string, 28> mainMenuPassword{};
    // 1: the main menu form of the list screen; any other value: the sub-menu form.
    int listScreenMode = 0;
    // Set when the list screen must clear the screen and draw the border first.
    bool listNeedsFrame = false;
    // Why the last load could not read a main menu file that is there; empty when it could.
    std::string unreadable;
};

}  // namespace mainmenu
