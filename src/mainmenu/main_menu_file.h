// The main menu file "main": the title and the 26 entries with their passwords, 54 values.
#pragma once

#include "shell/data_file.h"
#include "shell/program.h"

namespace mainmenu {

inline constexpr const char* kMainMenuFile = "main";

// Reads the file into mainMenuText and mainMenuPassword, creating it empty if missing;
// with `decode` the passwords are turned into their plain form.
void loadMainMenu(shell::Program& program, bool decode);

// Applies the erase marks, encodes the passwords and writes the 54 values in one step. After
// a good save the tables hold the saved state (stored passwords, erased slots empty); after a
// failed one they are left exactly as they were. A file that the last load could not read is
// not replaced.
shell::SaveResult saveMainMenu(shell::Program& program);

}  // namespace mainmenu
