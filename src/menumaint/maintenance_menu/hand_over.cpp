#include "menumaint/maintenance_menu/hand_over.h"

#include "menufiles/file_names.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint {

void handOver(Program& program) {
    auto& screen = program.console.screen();
    screen.clear();
    textscreen::writeHiddenAt(program, 12, 25, "");
    // Background 8 shows as black, as the field editor's does.
    textscreen::setColor(program, textscreen::color::kWaitMessage, textscreen::color::kFieldBackground);
    screen.write("RETURNING TO MAIN MENU PROGRAM");
    program.console.startProgram("./" + menufiles::resolveFileName(program.files, kMainMenuProgram));
}

}  // namespace menumaint
