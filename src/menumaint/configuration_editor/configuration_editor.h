// The configuration editor: key C of the maintenance menu.
#pragma once

#include "menumaint/context/program.h"

namespace config {

// Edits the directory, password, screen-saver delay and colours; saves on Escape.
void editConfiguration(menumaint::Program& program);

}  // namespace config
