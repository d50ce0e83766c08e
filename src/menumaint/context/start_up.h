// Start-up of the maintenance program.
#pragma once

#include "menumaint/context/program.h"

namespace menumaint {

// Reads the video mode and sets the border colour.
void startUp(Program& program);

}  // namespace menumaint
