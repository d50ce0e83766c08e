// The configuration editor's screen: the upper box with the path, password and delay, the
// colour section with its palette (not on a monochrome display), the way out and the hint.
#pragma once

#include "menumaint/context/maintenance_context.h"

namespace menumaint::configuration_editor {

// Builds the whole screen from program.configuration on the hidden page and shows it.
void drawConfigurationScreen(menumaint::MaintenanceContext& program);

// The hint on row 24 on how to erase the password.
void drawEraseHint(menumaint::MaintenanceContext& program);

// The refused delay's positions as two underscores again.
void clearDelayField(menumaint::MaintenanceContext& program);

}  // namespace menumaint::configuration_editor
