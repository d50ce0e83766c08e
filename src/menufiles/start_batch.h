// The start-up batch file "menu.bat": makes the menu system's drive and directory current and
// starts the main menu program. Written from the directory typed in the configuration editor.
#pragma once

#include <string>
#include <string_view>

#include "menufiles/file_save.h"
#include "platform/file_system.h"

namespace menufiles {

inline constexpr const char* kStartBatchFile = "menu.bat";

// The five lines for the typed path: "echo off", the path's first two characters (its drive),
// "cd " and every further character of the path, "TARVO", "MENUMAIN.BAT"; each ends in CR LF.
std::string startBatchBytes(std::string_view path);

// Replaces "menu.bat" whole with the lines for the typed path.
SaveResult writeStartBatch(platform::FileSystem& files, std::string_view path);

}  // namespace menufiles
