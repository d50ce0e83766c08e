// The hand-over: this program ends and the main menu program runs in its place.
#pragma once

#include "menumaint/context/program.h"

namespace menumaint {

// The main menu program's file, looked up in the current directory only.
inline constexpr const char* kMainMenuProgram = "tarvo.exe";

// Shows the hand-over message and starts the main menu program; returns only when it
// cannot be started.
void handOver(Program& program);

}  // namespace menumaint
