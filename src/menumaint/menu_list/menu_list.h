// The menu list screen: the main menu's 26 entries in two columns inside a box, in the main
// menu form (title line and password fields) or the sub-menu form (letter choice prompt).
#pragma once

#include "menumaint/context/program.h"

namespace mainmenu {

// Reloads the main menu file and draws the list in the form listScreenMode selects, over
// the current screen unless listNeedsFrame is set (which it clears). Leaves 7 on 0 in effect.
void showMenuList(menumaint::Program& program);

}  // namespace mainmenu
