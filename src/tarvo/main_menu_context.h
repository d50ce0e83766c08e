// The main menu program's state: the screen it draws on, the files it reads and what it
// read from them, and the clock of the last key.
#pragma once

#include <optional>
#include <string>

#include "menufiles/configuration.h"
#include "menufiles/main_menu_file.h"
#include "platform/audit_log.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "tarvo/clock.h"
#include "tarvo/menu_colors.h"
#include "tarvo/program_plan.h"
#include "textscreen/screen_context.h"

namespace tarvo {

// What the program is started with: where the data files are (an absolute path; the
// drives folder lies there too), the maintenance program to hand over to (empty when none
// was found), what starting a program depends on, and who uses the menu on which terminal,
// for the audit trail.
struct StartValues {
    std::string dataDirectory;
    // Looked up at the first hand-over (empty: not found), not before the first frame.
    std::optional<std::string> maintenanceProgram;
    LaunchEnvironment environment;
    // Who and on which terminal, for the audit trail: empty until its first event.
    std::string user;
    std::string terminal;
};

struct MainMenuContext : textscreen::Screen {
    MainMenuContext(platform::Console& screenAndKeys, platform::FileSystem& fileSystem, platform::AuditLog& auditLog,
                    StartValues values)
        : textscreen::Screen(screenAndKeys), files(fileSystem), audit(auditLog), start(std::move(values)) {}

    platform::FileSystem& files;
    platform::AuditLog& audit;
    StartValues start;
    // Read anew before each showing of the main menu; passwords in stored form.
    menufiles::Loaded<menufiles::MainMenu> mainMenu;
    menufiles::Configuration configuration;
    // Why the exit password is unknown (a configuration file that is there but could not be
    // read, a menu directory that is gone), for "Locked: ..."; empty when it is known. The
    // ways out that it guards then stay shut.
    std::string exitLocked;
    MenuColors colors;
    std::optional<std::chrono::seconds> saverDelay;
    IdleClock::time_point lastKey{};
    // What row 24 says when the screen is next drawn; empty for nothing.
    std::string notice;
    // The programs' names found in directories that have not changed since.
    NameLookups lookups;
};

}  // namespace tarvo
