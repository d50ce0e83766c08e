// Making a directory a menu directory: the directory itself, its tarvo.exe (a link to the
// installed main menu program, the name under which menumaint hands over), its drives/
// folder and, where there are no menu files yet, the starter menu with its tools. Nothing
// that is there is ever replaced.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace setup {

// The first executable regular file `name` along `searchPath` (directories separated by
// colons, as in PATH; an empty entry is the current directory); empty when there is none.
std::string findProgram(platform::FileSystem& files, std::string_view name, std::string_view searchPath);

// Makes `path` and its missing parents; empty, or why it could not.
std::string makeDirectories(platform::FileSystem& files, const std::string& path);

// Links tarvo.exe of the current directory to `tarvo` unless a file of that name (in any
// case) is there. Empty when the link is there now; else why not.
std::string linkMainMenuProgram(platform::FileSystem& files, const std::string& tarvo);

// Writes the starter menu into the current directory with the tools found along
// `searchPath` and the pages under `share` (the installed share/ folder), unless menu files
// or drives/c are there already. Returns what was done, as a line to print.
std::string writeStarter(platform::FileSystem& files, std::string_view searchPath, const std::string& share);

}  // namespace setup
