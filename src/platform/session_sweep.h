// Ending what is left of a session: every process in it but the caller.
#pragma once

#include <sys/types.h>

#include <vector>

namespace platform {

// The processes of session `session` that are alive (not yet ended), but the caller; read
// from /proc.
std::vector<pid_t> sessionMembers(pid_t session);

// Hangs up every process left in `session` but the caller (SIGHUP and SIGCONT, as a
// terminal's hang-up does), waits up to `graceMilliseconds` for them to end, then kills
// those still there. Reaps what of them are the caller's children.
void sweepSession(pid_t session, int graceMilliseconds);

}  // namespace platform
