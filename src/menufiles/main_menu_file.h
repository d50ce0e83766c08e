// The main menu file "main": the title and the 26 entries with their passwords, 54 values.
#pragma once

#include <array>
#include <string>

#include "menufiles/file_save.h"
#include "menufiles/letter_case.h"
#include "menufiles/loaded.h"
#include "platform/file_system.h"

namespace menufiles {

inline constexpr const char* kMainMenuFile = "main";

// A text of the main menu and the password stored after it.
struct MainMenuLine {
    std::string text;
    std::string password;
    bool operator==(const MainMenuLine&) const = default;
};

// The main menu in memory: the title (the file keeps a password value after it too, unused
// but kept) and the entries of the letters A to Z, index 0 to 25.
struct MainMenu {
    MainMenuLine title;
    std::array<MainMenuLine, kMenuLetters> entries{};
    bool operator==(const MainMenu&) const = default;
};

// The main menu as the maintenance program edits it: `menu`, passwords in plain form after a
// decoding load, and `asRead`, the menu as the file held it at that load, whose stored
// passwords serve a plain form that has no stored form of its own (see saveMainMenu).
struct MainMenuEdit {
    MainMenu menu;
    MainMenu asRead;
};

// Reads the file, creating it empty if missing; with `decode` the passwords are turned into
// their plain form.
Loaded<MainMenuEdit> loadMainMenu(platform::FileSystem& files, bool decode);

// Reads the file, passwords in stored form, but never creates it: a missing file gives an
// empty menu, and a directory in its place is unreadable.
Loaded<MainMenu> readMainMenu(platform::FileSystem& files);

// Applies the erase marks, encodes the passwords and writes the 54 values in one step. After
// a good save the menu holds the saved state (stored passwords, erased texts empty); after a
// failed one it is left exactly as it was. A password whose plain form cannot be
// stored again (a hand-edited stored form that decodes to characters above 127) is written
// as the file held it, never as a different password. A file that the load could not read is
// not replaced.
SaveResult saveMainMenu(platform::FileSystem& files, Loaded<MainMenuEdit>& edit);

}  // namespace menufiles
