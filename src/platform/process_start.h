// What a program to start is, how a started program ended, and how a program's process group
// is ended.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// What to run: the program's path, its arguments (the first one is the name it is given),
// and the directory it starts in.
struct ProgramToStart {
    std::string path;
    std::vector<std::string> arguments;
    std::string directory;
};

// How a started program ended, or why it could not start.
struct ProgramEnd {
    enum class Kind { kExited, kSignaled, kNotStarted };
    Kind kind = Kind::kExited;
    int code = 0;        // the exit status, or the signal's number
    std::string reason;  // kNotStarted: the system's reason
    bool operator==(const ProgramEnd&) const = default;
};

// The end that a wait status reports.
ProgramEnd endOfStatus(int status);

// How long a program being ended has to end by its signal before SIGKILL.
constexpr int kEndGraceMilliseconds = 2000;

// Ends the process group of `leader`: `signal` and SIGCONT, and SIGKILL when the leader has
// not ended within `graceMilliseconds`. Does not reap it. Made of straight system calls, so
// a signal handler, and a process sharing the caller's memory, may end a job this way.
void endGroup(pid_t leader, int signal, int graceMilliseconds);

// The signal's short name: "SIGKILL", or "signal N" for one without a name.
std::string signalName(int signal);

}  // namespace platform
