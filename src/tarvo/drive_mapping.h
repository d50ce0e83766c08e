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
#include <vector>

#include "platform/file_system.h"

namespace tarvo {

inline constexpr std::string_view kDrivesFolder = "drives";

// A name looked up in a directory without case: an entry of exactly that name first (a
// dangling link included), else the one entry that differs from it only in ASCII letter
// case. The name is CP437, as the maintenance program stores it; it is looked for in those
// bytes and as the locale spells it (UTF-8 under a UTF-8 locale), which is how a name typed
// there looks on screen and on disk. Missing only when a directory that could be read holds
// no such entry; where the directory cannot be listed (or the name cannot be looked up) and
// the exact name is absent, it is unknown, and `why` says so.
struct NameMatch {
    enum class Kind { kFound, kMissing, kAmbiguous, kUnknown };
    Kind kind = Kind::kMissing;
    std::string name;  // the entry's own name, when found
    std::string why;   // when not found or missing: "cannot be listed: Permission denied", say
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
