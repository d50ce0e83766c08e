// Ending what is left of a session: every process in it but the caller.
#pragma once

#include <sys/types.h>

namespace platform {

// Hangs up every process left in `session` but the caller (SIGHUP and SIGCONT, as a
// terminal's hang-up does), waits up to `graceMilliseconds` for them to end, then kills
// those still there. Reaps what of them are the caller's children. The processes are read
// from /proc. Made of straight system calls, for the program monitor (job_monitor.h).
void sweepSession(pid_t session, int graceMilliseconds);

}  // namespace platform
