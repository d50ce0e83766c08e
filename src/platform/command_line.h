// The command line of both programs, answered before anything else is touched: --help and
// --version print to standard output and end the program; any other argument is refused with
// a one-line usage on standard error. With no argument the program runs as it always has.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// What the help names and says: the program's name (its manual page's), one sentence on
// what it does, the name it was started by, which the usage and the version show, and the
// one operand it takes instead of an option, if any ("DIRECTORY").
struct ProgramInfo {
    std::string_view name;
    std::string_view summary;
    std::string_view startedAs = {};
    std::string_view operand = {};
};

// The name a program was started by: the last part of `argv0`, or `fallback` when that is
// empty.
std::string_view startedName(const char* argv0, std::string_view fallback);

// What the arguments ask for. `run` is set when there are none, or only the operand (an
// argument that does not start with "-").
struct CommandLineAnswer {
    bool run = false;
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// The answer to `arguments` (those after the program's name).
CommandLineAnswer answerCommandLine(std::span<const char* const> arguments, const ProgramInfo& info);

// Answers main's arguments: prints what there is to print and gives the exit status, or -1
// when the program is to run. A help or version that cannot be written gives status 1.
int handleCommandLine(int argc, const char* const* argv, const ProgramInfo& info);

}  // namespace platform
