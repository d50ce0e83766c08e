// The menu system's main menu program: shows the main menu that the files of the current
// directory hold, starts the programs of its sub-menus, leads to menu maintenance, and never
// writes a file.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/terminal/terminal.h"
#include "platform/trace.h"
#include "tarvo/main_menu_context.h"
#include "tarvo/menus.h"
#include "tarvo/program_locator.h"

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

tarvo::StartValues startValues(platform::FileSystem& files) {
    tarvo::StartValues values;
    char directory[PATH_MAX];
    values.dataDirectory = getcwd(directory, sizeof directory) ? directory : ".";
    values.environment.searchPath = environmentValue("PATH");
    values.environment.display = !environmentValue("DISPLAY").empty() || !environmentValue("WAYLAND_DISPLAY").empty();
    values.maintenanceProgram =
        tarvo::findMaintenanceProgram(files, files.readLink("/proc/self/exe"), values.environment.searchPath);
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = platform::handleCommandLine(
            argc, argv, {"tarvo", "Shows the menus of the menu system in the current directory."});
        status >= 0)
        return status;
    platform::trace::openFromEnvironment("tarvo");
    platform::FileSystem files;
    tarvo::StartValues values = startValues(files);
    std::string error;
    auto console = platform::openTerminal(error);
    if (!console) {
        const std::string_view name = platform::startedName(argv[0], "tarvo");
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
        return 1;
    }
    // Ctrl+C, Ctrl+\ and Ctrl+Z are no way out past the exit password.
    console->setSignalKeysAreKeys(true);
    tarvo::MainMenuContext context(*console, files, std::move(values));
    context.videoMode = console->videoMode();
    tarvo::runMainMenu(context);
    return 0;
}
