// The menu list screen: the main menu's 26 entries in two columns inside a box, in the main
// menu form (title line and password fields) or the sub-menu form (letter choice prompt).
#pragma once

#include "menufiles/main_menu_file.h"
#include "menumaint/context/maintenance_context.h"

namespace menumaint::menu_list {

// The main menu editor's form, with the title and the password fields, or the sub-menu
// editor's letter choice.
enum class ListForm { kMainMenu, kLetterChoice };

// What the list is drawn on: the screen as it is (the maintenance menu's frame), or a screen
// cleared with the frame drawn first (after a sub-menu's page).
enum class ListBackground { kOverScreen, kNewFrame };

// Draws the list of `menu`'s entries in `form` on `background`. Leaves 7 on 0 in effect.
void showMenuList(menumaint::MaintenanceContext& program, const menufiles::MainMenu& menu, ListForm form,
                  ListBackground background);

}  // namespace menumaint::menu_list
