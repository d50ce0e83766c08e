// The stand-in main menu program's one screen: the main menu's title and lettered entries
// in the frame, F2 to go back to menu maintenance, Escape to leave.
#pragma once

#include <string>

#include "tarvo/main_menu_context.h"
#include "tarvo/menu_files.h"

namespace tarvo {

// Draws the whole screen, inside out of sight, and shows it.
void drawMainMenu(MainMenuContext& program, const MainMenu& menu, const MenuColors& colors);

// Reads the files, shows the screen and runs its keys until Escape, which returns. F2
// starts `maintenanceProgram` in this program's place (empty: none was found); when that
// cannot be done the screen comes back with a line saying so. Every other key beeps.
void runMainMenu(MainMenuContext& program, const std::string& maintenanceProgram);

}  // namespace tarvo
