// The starter menu that a new menu directory gets: an entry "Tools" whose lines start a few
// programs of this machine through drive C:, so the first start of the main menu program
// shows something that runs.
#pragma once

#include <string>
#include <vector>

#include "menufiles/file_save.h"
#include "platform/file_system.h"

namespace setup {

// One line of the starter sub-menu: what it says, and the program with its arguments as
// the line's file name field holds them.
struct StarterLine {
    std::string description;
    std::string fileName;
};

// The folder of drive C: that the starter lines' programs are linked into, and its DOS path.
inline constexpr const char* kToolsFolder = "drives/c/TOOLS";
inline constexpr const char* kToolsPath = "C:\\TOOLS";

// Whether a file of the menu system is in the current directory (in any letter case): the
// main menu, a sub-menu or the configuration.
bool hasMenuFiles(platform::FileSystem& files);

// Writes the main menu (the title and the entry "Tools" at A) and the sub-menu of A with
// `lines` into the current directory. The first failed save is returned.
menufiles::SaveResult writeStarterMenu(platform::FileSystem& files, const std::vector<StarterLine>& lines);

}  // namespace setup
