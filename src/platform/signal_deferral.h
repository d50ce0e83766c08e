// Holds back every signal that ends the program (Ctrl+C, SIGTERM, SIGHUP and the others of
// endingSignals) for the life of the object, so that a save in progress is completed before
// one of them takes effect. Deferrals nest: an editor's save of several files holds them
// for all its files.
#pragma once

#include <signal.h>

namespace platform {

class SignalDeferral {
public:
    SignalDeferral();
    ~SignalDeferral();
    SignalDeferral(const SignalDeferral&) = delete;
    SignalDeferral& operator=(const SignalDeferral&) = delete;

private:
    sigset_t previous_;
};

}  // namespace platform
