// Stand-in for the menu system's main menu program: shows the main menu that the files of
// the current directory hold, leads back to menu maintenance, and never writes a file.
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/terminal/terminal.h"
#include "tarvo/main_menu_context.h"
#include "tarvo/main_menu_screen.h"
#include "tarvo/program_locator.h"

int main(int argc, char** argv) {
    if (int status = platform::handleCommandLine(
            argc, argv, {"tarvo", "Shows the menus of the menu system in the current directory."}); status >= 0)
        return status;
    platform::FileSystem files;
    const char* searchPath = std::getenv("PATH");
    const std::string maintenance =
        tarvo::findMaintenanceProgram(files, files.readLink("/proc/self/exe"), searchPath ? searchPath : "");
    std::string error;
    auto console = platform::openTerminal(error);
    if (!console) {
        std::fprintf(stderr, "tarvo.exe: %s\n", error.c_str());
        return 1;
    }
    tarvo::MainMenuContext program(*console, files);
    tarvo::runMainMenu(program, maintenance);
    return 0;
}
