// The hand-over: this program ends and the main menu program runs in its place.
#pragma once

#include <string>

#include "menumaint/context/maintenance_context.h"

namespace menumaint {

// The main menu program's file, looked up in the current directory only.
inline constexpr const char* kMainMenuProgram = "tarvo.exe";

// Shows the hand-over message and starts the main menu program; returns only when it
// cannot be started, with the system's reason.
std::string handOver(MaintenanceContext& program);

// The line that says the main menu program could not be started, why, what sets it up, and
// how to leave instead: at most 78 characters, the reason cut to fit.
std::string handOverFailureMessage(const std::string& reason);

// Writes that line centred on row 24 in the colours of a failed save.
void showHandOverFailure(MaintenanceContext& program, const std::string& reason);
// Blanks it again.
void clearHandOverFailure(MaintenanceContext& program);

}  // namespace menumaint
