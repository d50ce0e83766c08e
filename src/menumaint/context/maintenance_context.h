// The maintenance program's state, grouped per subsystem, in one context that main owns and
// passes by reference to every operation. The screen state it derives from is what the
// shared screen conventions and the field editor read.
#pragma once

#include "menufiles/configuration.h"
#include "menufiles/main_menu_file.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "textscreen/screen_context.h"

namespace menumaint {

struct MaintenanceContext : textscreen::Screen {
    MaintenanceContext(platform::Console& screenAndKeys, platform::FileSystem& fileSystem)
        : textscreen::Screen(screenAndKeys), files(fileSystem) {}

    platform::FileSystem& files;
    // The main menu as the editor that shows the menu list last loaded it.
    menufiles::Loaded<menufiles::MainMenuEdit> mainMenu;
    menufiles::Configuration configuration;
};

}  // namespace menumaint
