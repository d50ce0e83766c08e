/*
 * Returns to the caller at once, leaving the program state untouched.
 */
#include "submenu/sub_menu_editor.h"

namespace submenu {

void editSubMenu(shell::Program&) {}

}  // namespace submenu
