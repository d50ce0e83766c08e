// Starting another program as a job of its own: in a new process group that owns the
// terminal, in a given directory, with every signal at its default, without a shell.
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

// Forks and runs `program` in a new process group; when `terminalFd` is a terminal, the
// group is made its foreground group before the program runs. Returns the child's id, or
// -1 with `reason` set when the program could not be run (no such directory, not
// executable, ...): the exec's own error comes back through a pipe, so a failure is never
// mistaken for a program that ran. Call with SIGTTOU ignored.
pid_t startInOwnGroup(const ProgramToStart& program, int terminalFd, std::string& reason);

// What the child did: ended (with `end` set) or stopped.
struct ChildState {
    bool stopped = false;
    ProgramEnd end;
};

// Waits, blocking, until the child ends or stops.
ChildState waitForChild(pid_t child);

// Gives the terminal back to a stopped child's group and lets it go on.
void continueChild(pid_t child, int terminalFd);

// How long a program being ended has to end by its signal before SIGKILL.
constexpr int kEndGraceMilliseconds = 2000;

// Ends a child's group: `signal` and SIGCONT, and SIGKILL when the child has not ended within
// `graceMilliseconds`. Does not reap it. Only async-signal-safe calls, so a signal handler
// may end a job this way.
void endGroup(pid_t child, int signal, int graceMilliseconds);

// Ends a stopped child's group by SIGTERM (endGroup) and reaps it. Returns how it ended.
ProgramEnd endChild(pid_t child, int graceMilliseconds);

// The signal's short name: "SIGKILL", or "signal N" for one without a name.
std::string signalName(int signal);

}  // namespace platform
