// The signal handling of the real terminal: whatever ends, stops or crashes the program
// first puts the terminal back as it was; a resize or a resume wakes the key reader.
//
// Signal handlers cannot be handed a context, so what they need (the terminal modes, the
// bytes that undo the screen set-up, the wake-up pipe) lives in this file's own state,
// prepared while it is safe to and only read by the handlers.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>

namespace platform::terminal_signals {

// Events the handlers report through the wake-up pipe.
inline constexpr char kResized = 'w';
inline constexpr char kResumed = 'c';
inline constexpr char kChildEnded = 'x';  // a started program's monitor has ended: it is waited for
inline constexpr char kHungUp = 'h';      // SIGHUP while the relay runs: it ends the job, then this program

// Whether a handler has reported an event since the last call, so that the wake-up pipe is
// read only when it holds something: a keystroke then costs no read of it.
bool takeEventNotice();

// Installs the handlers (not for a signal the program was started with ignored). `original`
// holds the terminal modes to leave with; `wakeFd` is the write end of the wake-up pipe.
void install(int terminalFd, const termios& original, int wakeFd);

// The terminal modes the program works in, set again on resuming.
void setProgramModes(const termios& program);

// The bytes sent when the program leaves the terminal for good or for a suspension, and the
// ones sent when it takes the terminal back after one.
void setSequences(const std::string& leave, const std::string& resume);

// Sends the leave sequence and restores the original modes; safe inside a signal handler.
// The modes are set at once: what was written before them has had its output processing
// already, and no speed changes, so nothing needs to drain first.
void restoreTerminal();

// Sends only the leave sequence, for a caller that sets modes of its own next.
void sendLeaveSequence();

// Restores the terminal, then ends the program by `signal` as if it had not been caught.
[[noreturn]] void endBy(int signal);

// Before running another program: every handler back to the default and nothing blocked,
// so the new program starts as a fresh one would.
void releaseForExec();
// After a failed exec: the handlers and the signal mask as they were.
void takeBack();

// While another program runs as a job of its own: the keyboard and job-control signals
// (SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU) ignored, so that this program neither ends
// nor stops with it and may take the terminal back; then as they were.
void ignoreJobSignals();
void restoreJobSignals();

// The process group of the program that runs as a job of its own (0: none). When an ending
// signal or a crash ends this program meanwhile, the job is sent the same signal (SIGHUP for
// a crash) and SIGCONT, as a shell's jobs are when it goes, and the terminal's foreground
// comes back to this program's group: no program is left running on a terminal that
// nothing will take back from it.
void setRunningJob(pid_t group);

// While on, the first SIGHUP is passed to the relay (kHungUp) instead of ending this program
// at once: the relay hangs up the job, the end is told (the audit trail's line of it), and the
// hang-up then ends this program. A second SIGHUP ends it at once.
void setHangUpRelayed(bool on);

// Whether SIGINT, SIGQUIT and SIGTSTP are let pass without ending or suspending the program
// (it reads their keys as keys, and no signal is to be a way around that); SIGTTIN and
// SIGTTOU are ignored meanwhile, so that no stop from outside gives the screen to a shell.
void setKeyboardSignalsPass(bool on);

// Removes the handlers (the console is being closed).
void uninstall();

}  // namespace platform::terminal_signals
