// The maintenance menu: the program's own selection screen and its key loop.
#pragma once

#include "menumaint/context/maintenance_context.h"

namespace menumaint {

// Draws the maintenance menu on the hidden page and shows it.
void drawMaintenanceMenu(MaintenanceContext& program);
// Draws the menu and runs its key loop; returns only if a test's console ends the script.
void runMaintenanceMenu(MaintenanceContext& program);

}  // namespace menumaint
