// The main menu and the sub-menus: their keys and rules.
#pragma once

#include "tarvo/main_menu_context.h"

namespace tarvo {

// Shows the main menu and runs its keys until the user leaves with Escape (after the exit
// password, when one is set). A letter opens its entry's sub-menu (after the entry's
// password); F2, after the exit password, puts menu maintenance in this program's place.
// Every other key, Ctrl+C, Ctrl+\ and Ctrl+Z included, beeps. The files are read anew
// each time the menu is drawn.
void runMainMenu(MainMenuContext& context);

// Shows the sub-menu of letter index 0 to 25 and runs its keys until Escape: a letter
// starts its line's program. The files are read anew after each program.
void runSubMenu(MainMenuContext& context, int letter);

}  // namespace tarvo
