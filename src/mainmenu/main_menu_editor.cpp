/*
 * editMainMenu returns at once and leaves the program's state unchanged.
 */
#include "mainmenu/main_menu_editor.h"

namespace mainmenu {

void editMainMenu(shell::Program&) {}

}  // namespace mainmenu
