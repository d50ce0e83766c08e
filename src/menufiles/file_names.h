// Names without case, as under DOS: a data file is used under whatever case it has on disk.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace menufiles {

// The name under which a data file is kept: an entry of the current directory whose name
// equals `name` or differs from it only in letter case ("MAIN" for "main"); else `name`.
std::string resolveFileName(platform::FileSystem& files, std::string_view name);

}  // namespace menufiles
