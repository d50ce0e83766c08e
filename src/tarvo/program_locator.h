// Finds the programs the main menu program starts by name: menu maintenance, DOSBox.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarvo {

inline constexpr std::string_view kMaintenanceProgram = "menumaint";

// The first executable regular file `name` along `searchPath` (directories separated by
// colons, as in PATH; an empty entry is the current directory); empty when there is none.
std::string findOnSearchPath(platform::FileSystem& files, std::string_view name, std::string_view searchPath);

// "menumaint" in the directory of `self` (this program's own file), else the first one
// along `searchPath` (directories separated by colons, as in PATH; an empty entry is the
// current directory). Only an executable regular file counts. Empty when there is none.
std::string findMaintenanceProgram(platform::FileSystem& files, std::string_view self, std::string_view searchPath);

}  // namespace tarvo
