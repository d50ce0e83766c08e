// The configuration editor: key C of the maintenance menu.
#pragma once

#include "menumaint/context/maintenance_context.h"

namespace menumaint::configuration_editor {

// Edits the directory, password, screen-saver delay and colours; saves on Escape.
void editConfiguration(menumaint::MaintenanceContext& program);

}  // namespace menumaint::configuration_editor
