// Holds back the signals that end the program (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) for the life
// of the object, so that a save in progress is completed before one of them takes effect.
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
