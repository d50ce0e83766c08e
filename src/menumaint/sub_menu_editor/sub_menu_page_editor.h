// Editing the two pages of an opened letter, saving on every way out of a page.
#pragma once

#include "menumaint/context/maintenance_context.h"
#include "menumaint/sub_menu_editor/sub_menu_page.h"

namespace menumaint::sub_menu_editor {

// Draws page 1 of the visit's letter and edits field by field: F10 on page 1 and F1 on
// page 2 save and show the other page reloaded; Escape saves and returns. A failed save is
// reported: any other key goes back to the same field with every value kept, Escape returns
// without saving. The visit's page is left at the last page shown.
void editSubMenuPages(menumaint::MaintenanceContext& program, SubMenuVisit& visit);

}  // namespace menumaint::sub_menu_editor
