// The menu system's main menu program: shows the main menu that the files of the menu
// directory hold, starts the programs of its sub-menus, leads to menu maintenance, and never
// writes a file. It serves as a login shell too: started as "-tarvo", its menus are those of
// the home directory, or the system's; asked to run a command (-c), it runs nothing.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/account.h"
#include "platform/audit_log.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/terminal/terminal.h"
#include "platform/trace.h"
#include "tarvo/login_menu_directory.h"
#include "tarvo/main_menu_context.h"
#include "tarvo/menus.h"

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Not inlined: its buffer of PATH_MAX would otherwise lie in main's frame, under which every
// frame of the menus and their waits would sit a page deeper for the life of the program.
[[gnu::noinline]] tarvo::StartValues startValues() {
    tarvo::StartValues values;
    char directory[PATH_MAX];
    values.dataDirectory = getcwd(directory, sizeof directory) ? directory : ".";
    values.environment.searchPath = environmentValue("PATH");
    values.environment.display = !environmentValue("DISPLAY").empty() || !environmentValue("WAYLAND_DISPLAY").empty();
    return values;
}

// The menu directory: the one named on the command line; for a login (a name starting with
// "-", as login, sshd and su give a login shell) the home directory or the system's; else
// the current directory, as it is (empty).
std::string menuDirectory(platform::FileSystem& files, const char* name, const std::string& named) {
    if (!named.empty()) return named;
    if (name && name[0] == '-') return tarvo::loginMenuDirectory(files, platform::homeDirectory());
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const platform::CommandLineAnswer answer = platform::handleCommandLine(
        argc, argv,
        {.name = "tarvo",
         .summary = "Shows the menus of the menu system in the current directory.",
         .directoryOption = true,
         .commandRefusal = "this account has a menu and no command line; log in on a terminal (ssh -t)"});
    if (!answer.run) return answer.status;
    const std::string_view name = platform::startedName(argv[0], "tarvo");
    platform::trace::openFromEnvironment("tarvo");
    platform::FileSystem files;
    const std::string directory = menuDirectory(files, argv[0], answer.directory);
    if (!directory.empty() && !platform::enterMenuDirectory(directory, name)) return 1;
    tarvo::StartValues values = startValues();
    std::string error;
    auto console = platform::openTerminal(error);
    if (!console) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
        return 1;
    }
    // Ctrl+C, Ctrl+\ and Ctrl+Z are no way out past the exit password.
    console->setSignalKeysAreKeys(true);
    platform::SystemLog audit;
    tarvo::MainMenuContext context(*console, files, audit, std::move(values));
    context.videoMode = console->videoMode();
    tarvo::runMainMenu(context);
    return 0;
}
