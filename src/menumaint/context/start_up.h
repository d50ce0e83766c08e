// Start-up of the maintenance program.
#pragma once

#include "menumaint/context/maintenance_context.h"

namespace menumaint {

// Reads the video mode and sets the border colour.
void startUp(MaintenanceContext& program);

}  // namespace menumaint
