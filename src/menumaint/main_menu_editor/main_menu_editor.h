// The main menu editor: key A of the maintenance menu.
#pragma once

#include "menumaint/context/maintenance_context.h"

namespace menumaint::main_menu_editor {

// Edits the main menu's title, descriptions and passwords on the list screen; saves on Escape.
void editMainMenu(menumaint::MaintenanceContext& program);

}  // namespace menumaint::main_menu_editor
