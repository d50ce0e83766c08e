// Which processes are there: the program's own number, and whether another number still
// names a running process.
#pragma once

#include <sys/types.h>

namespace platform {

pid_t currentProcess();

// True only when no process has the number `pid` (one of another user counts as there).
bool processGone(pid_t pid);

}  // namespace platform
