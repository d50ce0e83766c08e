// The command line of the programs, answered before anything else is touched: --help and
// --version print to standard output and end the program; --directory DIR names the menu
// directory; a login shell's -c COMMAND is refused with its own line; any other argument is
// refused with a one-line usage on standard error. With no argument the program runs as it
// always has.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// What the help names and says: the program's name (its manual page's), one sentence on
// what it does, the name it was started by, which the usage and the version show, and the
// one operand it takes instead of an option, if any ("DIRECTORY"). `directoryOption` is set
// for a program that takes --directory DIR. A program that serves as a login shell is asked
// to run commands by `-c COMMAND`: `commandRefusal` is its answer (one line, without the
// line end), empty for a program that knows no -c.
struct ProgramInfo {
    std::string_view name;
    std::string_view summary;
    std::string_view startedAs = {};
    std::string_view operand = {};
    bool directoryOption = false;
    std::string_view commandRefusal = {};
};

// The name a program was started by: the last part of `argv0`, or `fallback` when that is
// empty.
std::string_view startedName(const char* argv0, std::string_view fallback);

// What the arguments ask for. `run` is set when the program is to run: with no argument,
// only the operand (an argument that does not start with "-"), or --directory DIR, whose
// DIR is then in `directory` (else empty).
struct CommandLineAnswer {
    bool run = false;
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
    std::string directory;
};

// Exit status of a login shell asked to run a command.
inline constexpr int kCommandRefusedStatus = 1;

// The answer to `arguments` (those after the program's name).
CommandLineAnswer answerCommandLine(std::span<const char* const> arguments, const ProgramInfo& info);

// Answers main's arguments: prints what there is to print and returns the answer, whose
// status is the exit status when `run` is not set. A help or version that cannot be written
// gives status 1.
CommandLineAnswer handleCommandLine(int argc, const char* const* argv, const ProgramInfo& info);

// Makes `directory` the current directory, as `git -C` does: the menu files, the directory
// lock and the hand-over are all of the current directory. False, with a line on standard
// error naming `name`, when it cannot be.
bool enterMenuDirectory(const std::string& directory, std::string_view name);

}  // namespace platform
