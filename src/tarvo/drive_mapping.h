// Where a sub-menu line's program lies: its DOS drive and path ("C:\GAMES\DOOM") mapped onto
// the Unix file system, each part found without regard to letter case, as DOS finds it.
//
// The folder "drives" beside the data files holds one directory, or symbolic link to one,
// per drive letter ("drives/c", "drives/d"); without "drives/c", C: is "/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tarvo {

inline constexpr std::string_view kDrivesFolder = "drives";

// A name looked up in a directory without case: an entry of exactly that name first, else
// the one entry that differs from it only in ASCII letter case.
struct NameMatch {
    enum class Kind { kFound, kMissing, kAmbiguous };
    Kind kind = Kind::kMissing;
    std::string name;  // the entry's own name, when found
};
NameMatch findWithoutCase(platform::FileSystem& files, const std::string& directory, std::string_view name);

// The Unix directory of a drive and path, or why there is none (`message`, for the user).
// An empty drive and path is the data files' own directory. "." and ".." parts and a "/"
// inside a part are refused; empty parts (doubled or trailing "\") are skipped.
struct DirectoryFound {
    std::string directory;
    std::string message;
};
DirectoryFound resolveDirectory(platform::FileSystem& files, const std::string& dataDirectory,
                                std::string_view drivePath);

// The words of a file name field: split at blanks, empty words dropped.
std::vector<std::string> splitWords(std::string_view text);

}  // namespace tarvo
