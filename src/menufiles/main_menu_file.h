// The main menu file "main": the title and the 26 entries with their passwords, 54 values.
#pragma once

#include <array>
#include <string>

#include "menufiles/file_save.h"
#include "platform/file_system.h"

namespace menufiles {

inline constexpr const char* kMainMenuFile = "main";

// The main menu in memory.
struct MainMenuTables {
    // Slots 1 to 27 (slot 0 unused): slot 1 the title, slot k + 1 the entry of letter k.
    std::array<std::string, 28> mainMenuText{};
    std::array<std::string, 28> mainMenuPassword{};
    // The passwords as the file held them at the last decoding load, for a plain form that
    // has no stored form of its own (see saveMainMenu).
    std::array<std::string, 28> loadedPassword{};
    // Why the last load could not read a main menu file that is there; empty when it could.
    std::string unreadable;
};

// Reads the file into mainMenuText and mainMenuPassword, creating it empty if missing;
// with `decode` the passwords are turned into their plain form.
void loadMainMenu(platform::FileSystem& files, MainMenuTables& menu, bool decode);

// Reads the file as loadMainMenu does, passwords in stored form, but never creates it: a
// missing file gives empty tables, and a directory in its place is unreadable.
void readMainMenu(platform::FileSystem& files, MainMenuTables& menu);

// Applies the erase marks, encodes the passwords and writes the 54 values in one step. After
// a good save the tables hold the saved state (stored passwords, erased slots empty); after a
// failed one they are left exactly as they were. A password whose plain form cannot be
// stored again (a hand-edited stored form that decodes to characters above 127) is written
// as the file held it, never as a different password. A file that the last load could not read is
// not replaced.
SaveResult saveMainMenu(platform::FileSystem& files, MainMenuTables& menu);

}  // namespace menufiles
