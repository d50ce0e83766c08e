// The program-wide state, grouped per subsystem, in one context that main owns and passes
// by reference to every operation.
#pragma once

#include <array>
#include <string>

#include "config/configuration.h"
#include "mainmenu/main_menu_state.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace shell {

// Start-up values read by every screen.
struct ShellState {
    std::array<std::string, 27> menuLetters{};  // entries 1 to 26: "A" to "Z"
    int frameColor = 0;
    int videoMode = 0;
};

// The field editor's exchange values: the caller sets the first five, the editor the last two.
struct FieldState {
    int fieldRow = 0;
    int fieldColumn = 0;
    int fieldLength = 0;
    int fieldKeyMode = 0;  // 1: F10 ends a field; 2: F1 does
    bool fieldMasked = false;
    std::string fieldText;
    std::string fieldKey;
};

struct Program {
    Program(platform::Console& screenAndKeys, platform::FileSystem& fileSystem)
        : console(screenAndKeys), files(fileSystem) {}

    platform::Console& console;
    platform::FileSystem& files;
    ShellState shell;
    FieldState field;
    mainmenu::MainMenuState mainMenu;
    config::Configuration configuration;
};

// Start-up: fills the letters, reads the video mode and sets the border colour.
void startUp(Program& program);

}  // namespace shell
