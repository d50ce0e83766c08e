// The menu maintenance program: edits the menu system's files in the current directory and
// hands over to the main menu program when the user leaves.
#include <cstdio>

#include "platform/file_system.h"
#include "platform/terminal/terminal.h"
#include "shell/maintenance_menu.h"
#include "shell/program.h"

int main() {
    std::string error;
    auto console = platform::openTerminal(error);
    if (!console) {
        std::fprintf(stderr, "menumaint: %s\n", error.c_str());
        return 1;
    }
    platform::FileSystem files;
    shell::Program program(*console, files);
    shell::startUp(program);
    shell::runMaintenanceMenu(program);
    return 0;
}
