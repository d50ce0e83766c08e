// The maintenance menu: the program's own selection screen and its key loop.
#pragma once

#include "menumaint/context/program.h"

namespace menumaint {

// Draws the maintenance menu on the hidden page and shows it.
void drawMaintenanceMenu(Program& program);
// Draws the menu and runs its key loop; returns only if a test's console ends the script.
void runMaintenanceMenu(Program& program);

}  // namespace menumaint
