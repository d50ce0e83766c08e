// What starting a sub-menu line means: which file runs, with which arguments, in which
// directory, or why it cannot (a message for row 24).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/process_start.h"
#include "tarvo/name_lookups.h"

namespace tarvo {

// The words of a file name field (the program and its arguments): split at blanks, empty
// words dropped.
std::vector<std::string> splitWords(std::string_view text);

// What the start depends on beyond the files: PATH, to find DOSBox, and whether a display
// is there for it.
struct LaunchEnvironment {
    std::string searchPath;
    bool display = false;
};

struct ProgramPlan {
    std::optional<platform::ProgramToStart> start;
    std::string name;     // the program as the line names it, for messages
    std::string message;  // why it cannot start, when `start` is empty
};

// The plan for a line's drive and path and its file name field. The field's first word is
// the program, found in the directory without case; the further words are its arguments,
// passed as they are (no shell, no quoting). A name ending in .EXE, .COM or .BAT with no
// file of that name runs the file of its base name ("NANO.EXE" runs "nano"). A DOS program
// (an "MZ" header, or a .COM or .BAT file) runs through DOSBox where it is installed and a
// display is there. With `lookups`, the directories' listings are read only when they changed.
ProgramPlan planProgram(platform::FileSystem& files, const std::string& dataDirectory, std::string_view drivePath,
                        std::string_view fileName, const LaunchEnvironment& environment,
                        NameLookups* lookups = nullptr);

}  // namespace tarvo
