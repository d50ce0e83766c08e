// Where a login finds its menus: the account's own, or the system's.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarvo {

// The menu directory of the whole machine, made empty by the package; its files are the
// administrator's.
inline constexpr std::string_view kSystemMenuDirectory = "/etc/tarvo";

// The menu directory of a login whose home directory is `home`: the home directory when it
// holds a main menu file (an entry "main" under any case, of whatever kind, so that a broken
// one is shown as such and not passed over), else the system menu directory.
std::string loginMenuDirectory(platform::FileSystem& files, const std::string& home);

}  // namespace tarvo
