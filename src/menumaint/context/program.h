// The maintenance program's state, grouped per subsystem, in one context that main owns and
// passes by reference to every operation. The screen state it derives from is what the
// shared screen conventions and the field editor read.
#pragma once

#include <array>
#include <string>

#include "menufiles/configuration.h"
#include "menumaint/context/main_menu_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "textscreen/screen_context.h"

namespace menumaint {

// Start-up values read by every screen.
struct ShellState {
    std::array<std::string, 27> menuLetters{};  // entries 1 to 26: "A" to "Z"
};

struct Program : textscreen::Screen {
    Program(platform::Console& screenAndKeys, platform::FileSystem& fileSystem)
        : textscreen::Screen(screenAndKeys), files(fileSystem) {}

    platform::FileSystem& files;
    ShellState shell;
    mainmenu::MainMenuState mainMenu;
    menufiles::Configuration configuration;
};

}  // namespace menumaint
