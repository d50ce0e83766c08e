// The menu maintenance program: edits the menu system's files in the current directory (or
// the one --directory names) and hands over to the main menu program when the user leaves.
#include <cstdio>

#include "menufiles/file_save.h"
#include "menumaint/context/maintenance_context.h"
#include "menumaint/context/start_up.h"
#include "menumaint/maintenance_menu/maintenance_menu.h"
#include "platform/command_line.h"
#include "platform/directory_lock.h"
#include "platform/file_system.h"
#include "platform/terminal/terminal.h"
#include "platform/trace.h"

int main(int argc, char** argv) {
    const platform::CommandLineAnswer answer =
        platform::handleCommandLine(argc, argv,
                                    {.name = "menumaint",
                                     .summary = "Edits the menus of the menu system in the current directory.",
                                     .directoryOption = true});
    if (!answer.run) return answer.status;
    platform::trace::openFromEnvironment("menumaint");
    const std::string_view name = platform::startedName(argv[0], "menumaint");
    if (!answer.directory.empty() && !platform::enterMenuDirectory(answer.directory, name)) return 1;
    // One copy per directory, decided before anything is touched (a directory that cannot be
    // locked is refused too); the clean-up of killed saves runs before the terminal is opened.
    platform::FileSystem files;
    platform::DirectoryLock lock(files);
    if (const std::string refusal = lock.refusal(); !refusal.empty()) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), refusal.c_str());
        return 1;
    }
    menufiles::removeAbandonedSaves(files);

    std::string error;
    auto console = platform::openTerminal(error);
    if (!console) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
        return 1;
    }
    menumaint::MaintenanceContext program(*console, files);
    menumaint::startUp(program);
    menumaint::runMaintenanceMenu(program);
    return 0;
}
