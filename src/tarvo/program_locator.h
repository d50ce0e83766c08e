// Finds the menu maintenance program that the stand-in leads back to.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarvo {

inline constexpr std::string_view kMaintenanceProgram = "menumaint";

// "menumaint" in the directory of `self` (the stand-in's own file), else the first one
// along `searchPath` (directories separated by colons, as in PATH; an empty entry is the
// current directory). Only an executable regular file counts. Empty when there is none.
std::string findMaintenanceProgram(platform::FileSystem& files, std::string_view self, std::string_view searchPath);

}  // namespace tarvo
