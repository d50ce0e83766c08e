// The signals whose default action ends the program and that it can catch, apart from those
// of a fault in the program itself: the ones after which the terminal must be put back, and
// the ones a save holds back until its files are whole.
#pragma once

#include <signal.h>

namespace platform {

// Hang-up, interrupt, quit, termination, the user and timer signals, a broken pipe, I/O and
// power events, the CPU limit and every real-time signal.
sigset_t endingSignals();

}  // namespace platform
