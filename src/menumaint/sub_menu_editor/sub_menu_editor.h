// The sub-menu editor: key B of the maintenance menu.
#pragma once

#include "menumaint/context/maintenance_context.h"

namespace menumaint::sub_menu_editor {

// Lets the user pick a letter and edit its sub-menu's two pages; saves on every page change
// and on Escape; returns on Escape at the letter choice.
void editSubMenu(menumaint::MaintenanceContext& program);

}  // namespace menumaint::sub_menu_editor
