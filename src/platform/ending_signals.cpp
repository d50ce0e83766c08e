/*
 * Builds the set from a fixed list, with signals that only some platforms define behind #ifdef,
 * then adds the real-time range.
 */
#include "platform/ending_signals.h"

#include <initializer_list>

namespace platform {

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {
             SIGHUP,
             SIGINT,
             SIGQUIT,
             SIGTERM,
             SIGUSR1,
             SIGUSR2,
             SIGPIPE,
             SIGALRM,
             SIGVTALRM,
             SIGPROF,
             SIGIO,
             SIGXCPU,
#ifdef SIGPWR
             SIGPWR,
#endif
#ifdef SIGSTKFLT
             SIGSTKFLT,
#endif
         }) {
        sigaddset(&set, sig);
    }
    // SIGRTMIN and SIGRTMAX may be known only at run time, so a loop adds this range.
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
    return set;
}

}  // namespace platform
