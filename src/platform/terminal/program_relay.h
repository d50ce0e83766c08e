// The bytes between the real terminal and a program in its own pseudo-terminal.
#pragma once

#include <termios.h>

#include "platform/program_job.h"

namespace platform {

// The real terminal's modes while a program's bytes are relayed: every byte passes as it is
// (the program's own terminal does the echo, the line editing and the signal keys).
termios relayModes(const termios& original);

// What ended a relay: the job's news, or the real terminal gone (a hang-up).
struct RelayEnd {
    bool terminalGone = false;
    JobNews news;
};

// Relays what is typed on standard input to the job's terminal and what the program writes
// to standard output, until the job has news; what the program wrote before its news is out
// first. `wakeFd` is the signal handlers' wake-up pipe: a resize is passed on to the job, a
// resume after a stop of this program sets `modes` on the real terminal again. Blocks in
// poll, with no wake-up but for bytes and signals.
RelayEnd relayProgram(ProgramJob& job, int wakeFd, const termios& modes);

}  // namespace platform
