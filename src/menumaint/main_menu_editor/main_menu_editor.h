// The main menu editor: key A of the maintenance menu.
#pragma once

#include "menumaint/context/program.h"

namespace mainmenu {

// Edits the main menu's title, descriptions and passwords on the list screen; saves on Escape.
void editMainMenu(menumaint::Program& program);

}  // namespace mainmenu
