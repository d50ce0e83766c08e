// Where a sub-menu line's program lies: its DOS drive and path ("C:\GAMES\DOOM") mapped onto
// the Unix file system, each part found without regard to letter case, as DOS finds it.
//
// The folder "drives" beside the data files holds one directory, or symbolic link to one,
// per drive letter ("drives/c", "drives/d"); C: is "/" only where neither "drives" nor
// "drives/c" is there at all. A "drives" that cannot be used (a dangling link, a file, a
// directory that cannot be listed) maps no drive: a line on it is refused, with the reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "tarvo/name_lookups.h"

namespace tarvo {

inline constexpr std::string_view kDrivesFolder = "drives";

// The Unix directory of a drive and path, or why there is none (`message`, for the user).
// An empty drive and path is the data files' own directory. "." and ".." parts and a "/"
// inside a part are refused; empty parts (doubled or trailing "\") are skipped.
struct DirectoryFound {
    std::string directory;
    std::string message;
};
DirectoryFound resolveDirectory(platform::FileSystem& files, const std::string& dataDirectory,
                                std::string_view drivePath, NameLookups* lookups = nullptr);

}  // namespace tarvo
