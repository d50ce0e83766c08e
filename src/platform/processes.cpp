/*
 * Tests a process number with signal 0, which delivers nothing; 0 and negative numbers would
 * address groups.
 */
#include "platform/processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

pid_t currentProcess() { return ::getpid(); }

bool processGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace platform
