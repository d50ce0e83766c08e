#include "shell/hand_over.h"

#include "shell/data_file.h"
#include "shell/screen.h"

namespace shell {

void handOver(Program& program) {
    auto& screen = program.console.screen();
    screen.clear();
    writeHiddenAt(program, 12, 25, "");
    setColor(program, 20, 8);
    screen.write("RETURNING TO MAIN MENU PROGRAM");
    program.console.startProgram("./" + resolveFileName(program.files, kMainMenuProgram));
}

}  // namespace shell
