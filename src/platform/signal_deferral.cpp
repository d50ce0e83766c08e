/*
 * Blocks the ending signals and puts back the saved mask, so an inner deferral leaves the outer
 * one's block standing.
 */
#include "platform/signal_deferral.h"

#include "platform/ending_signals.h"

namespace platform {

SignalDeferral::SignalDeferral() {
    const sigset_t ending = endingSignals();
    sigprocmask(SIG_BLOCK, &ending, &previous_);
}

SignalDeferral::~SignalDeferral() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform
