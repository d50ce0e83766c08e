/*
 * Records the console's video mode and chooses the frame colour, which mode 7 replaces with the
 * monochrome one.
 */
#include "menumaint/context/start_up.h"

#include "textscreen/pc_color_roles.h"

namespace menumaint {

void startUp(MaintenanceContext& program) {
    program.frameColor = textscreen::color::kBorder;
    program.videoMode = program.console.videoMode();
    if (program.videoMode == 7) program.frameColor = textscreen::color::kMonochromeBorder;
}

}  // namespace menumaint
