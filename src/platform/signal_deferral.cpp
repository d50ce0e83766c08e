#include "platform/signal_deferral.h"

#include <initializer_list>

namespace platform {

SignalDeferral::SignalDeferral() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
    sigprocmask(SIG_BLOCK, &ending, &previous_);
}

SignalDeferral::~SignalDeferral() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform
