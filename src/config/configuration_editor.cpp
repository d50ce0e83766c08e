#include "config/configuration_editor.h"

namespace config {

void editConfiguration(shell::Program&) {}

}  // namespace config
