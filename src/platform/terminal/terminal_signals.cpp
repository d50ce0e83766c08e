#include "platform/terminal/terminal_signals.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>

#include "platform/ending_signals.h"
#include "platform/process_start.h"
#include "platform/terminal/job_control.h"
#include "platform/write_all.h"

namespace platform::terminal_signals {

namespace {

// Signals of a fault in the program itself.
constexpr std::array<int, 7> kCrash = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// The other signals handled here: stop, resume, resize, a child's end, and SIGXFSZ, which is
// ignored, so that a save past the file size limit fails (and says so) instead of ending the
// program.
constexpr std::array<int, 5> kOther = {SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD, SIGXFSZ};

// The signals ignored while another program runs in the foreground.
constexpr std::array<int, 5> kJobControl = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

// Room for the leave and resume sequences, which are some tens of bytes.
constexpr std::size_t kSequenceCapacity = 256;

// A signal's disposition as the kernel holds it: the handler, its flags and the signals it
// blocks, of which the kernel has 64 where the C library's sigset_t has room for 1,024. Kept
// for every signal, they fill 2 KiB instead of the 10 of as many struct sigaction, every
// page of which would be written at start-up and stay private to this process.
struct Disposition {
    union Handler {
        void (*plain)(int);
        void (*withInfo)(int, siginfo_t*, void*);  // where the flags hold SA_SIGINFO
    } handler{SIG_DFL};
    int flags = 0;
    std::uint64_t blocked = 0;  // bit n - 1 for signal n
};

Disposition dispositionOf(const struct sigaction& action) {
    Disposition kept;
    kept.flags = action.sa_flags;
    if ((action.sa_flags & SA_SIGINFO) != 0)
        kept.handler.withInfo = action.sa_sigaction;
    else
        kept.handler.plain = action.sa_handler;
    for (int sig = 1; sig < NSIG; ++sig)
        if (sigismember(&action.sa_mask, sig) == 1) kept.blocked |= std::uint64_t{1} << (sig - 1);
    return kept;
}

// Async-signal-safe: the handlers restore a disposition with it.
struct sigaction actionOf(const Disposition& kept) {
    struct sigaction action {};
    action.sa_flags = kept.flags;
    if ((kept.flags & SA_SIGINFO) != 0)
        action.sa_sigaction = kept.handler.withInfo;
    else
        action.sa_handler = kept.handler.plain;
    sigemptyset(&action.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if ((kept.blocked >> (sig - 1) & 1) != 0) sigaddset(&action.sa_mask, sig);
    return action;
}

// Sets the disposition of `sig` back to `kept`.
void restore(int sig, const Disposition& kept) {
    const struct sigaction action = actionOf(kept);
    sigaction(sig, &action, nullptr);
}

// What the handlers read. Written only while the handlers cannot run on it (before they
// are installed, or with every handled signal blocked).
struct HandlerState {
    int terminalFd = -1;
    int wakeFd = -1;
    termios original{};
    termios program{};
    std::array<char, kSequenceCapacity> leave{};
    std::size_t leaveLength = 0;
    std::array<char, kSequenceCapacity> resume{};
    std::size_t resumeLength = 0;
    std::array<Disposition, NSIG> previous{};
    std::bitset<NSIG> installed;
    std::array<Disposition, kJobControl.size()> beforeJob{};
    sigset_t maskBeforeExec{};
    // Set by the first ending signal, so the terminal is put back once even when the signal's
    // previous course (a sanitizer's report, say) comes back through this handler.
    volatile sig_atomic_t ending = 0;
    // Set with each event written to the wake-up pipe.
    volatile sig_atomic_t eventNotice = 0;
    // SIGINT, SIGQUIT and SIGTSTP do nothing.
    volatile sig_atomic_t keyboardSignalsPass = 0;
    // The process group of the job that runs; 0 for none.
    volatile pid_t job = 0;
    // The relay runs and takes a hang-up over (once).
    volatile sig_atomic_t hangUpRelayed = 0;
};
HandlerState state;

void wake(char event) {
    state.eventNotice = 1;
    if (state.wakeFd >= 0) writeAll(state.wakeFd, &event, 1);
}

// Every signal handled here (the ending ones, the crashes and the others), for masks and for
// the hand-over to another program.
sigset_t makeHandledSet() {
    sigset_t set = endingSignals();
    for (int sig : kCrash) sigaddset(&set, sig);
    for (int sig : kOther) sigaddset(&set, sig);
    return set;
}

// The set, made once before main, since every handler's mask and every check reads it.
const sigset_t kHandledSet = makeHandledSet();

bool isHandled(int sig) { return sigismember(&kHandledSet, sig) == 1; }

// The ending signals and the crashes: every handled signal but the others.
bool isEnding(int sig) { return isHandled(sig) && std::find(kOther.begin(), kOther.end(), sig) == kOther.end(); }

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void setHandler(int sig, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_mask = kHandledSet;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// The job that runs goes with this program: the signal, and SIGKILL where it has not ended
// within the grace time (an interactive shell ignores SIGTERM); then the terminal's
// foreground comes back.
void endJob(int sig) {
    const pid_t job = state.job;
    if (job <= 0) return;
    state.job = 0;
    endGroup(job, sig, kEndGraceMilliseconds);
    tcsetpgrp(state.terminalFd, getpgrp());
}

// An ending signal or a crash: the job that runs is ended, the terminal is put back, then
// the signal takes its previous course. A fault raised by the hardware recurs by itself when
// the handler returns.
void onEnding(int sig, siginfo_t* info, void*) {
    if (state.keyboardSignalsPass && (sig == SIGINT || sig == SIGQUIT)) return;
    if (sig == SIGHUP && state.hangUpRelayed && state.job > 0 && !state.ending) {
        state.hangUpRelayed = 0;
        const int savedErrno = errno;
        wake(kHungUp);
        errno = savedErrno;
        return;
    }
    const bool crash = std::find(kCrash.begin(), kCrash.end(), sig) != kCrash.end();
    endJob(crash ? SIGHUP : sig);
    if (!state.ending) {
        state.ending = 1;
        restoreTerminal();
    }
    restore(sig, state.previous[sig]);
    bool fault = crash && info->si_code > 0;
    if (fault) return;
    unblock(sig);
    raise(sig);
}

// The program's modes and screen again, and the key reader told to redraw.
void takeBackTerminal() {
    tcsetattr(state.terminalFd, TCSANOW, &state.program);
    writeAll(state.terminalFd, state.resume.data(), state.resumeLength);
    wake(kResumed);
}

// Ctrl+Z or SIGTSTP: leave the terminal, stop, and on waking take it back. Where no shell
// could resume the program the stop is not made (the kernel would drop it or nothing would
// undo it), nor where the keyboard's signals pass; and whether the stop happened or not, the terminal is taken back, so
// the program never runs on without its modes.
void onSuspend(int, siginfo_t*, void*) {
    int savedErrno = errno;
    if (!state.keyboardSignalsPass && jobControlCanResume()) {
        restoreTerminal();
        signal(SIGTSTP, SIG_DFL);
        unblock(SIGTSTP);
        raise(SIGTSTP);
        setHandler(SIGTSTP, onSuspend);
        takeBackTerminal();
    }
    errno = savedErrno;
}

// A continue after a stop that onSuspend did not make (SIGSTOP), or after one it has already
// recovered from: the terminal is taken back unless it is in the program's modes already.
void onResume(int, siginfo_t*, void*) {
    int savedErrno = errno;
    // While a program runs, the terminal is the relay's: the key reader is only told.
    if (state.job != 0) {
        wake(kResumed);
        errno = savedErrno;
        return;
    }
    termios now{};
    bool inProgramModes = tcgetattr(state.terminalFd, &now) == 0 && now.c_lflag == state.program.c_lflag &&
                          now.c_iflag == state.program.c_iflag;
    if (!inProgramModes) takeBackTerminal();
    errno = savedErrno;
}

void onResize(int, siginfo_t*, void*) {
    int savedErrno = errno;
    wake(kResized);
    errno = savedErrno;
}

void onChildEnded(int, siginfo_t*, void*) {
    int savedErrno = errno;
    wake(kChildEnded);
    errno = savedErrno;
}

void store(std::array<char, kSequenceCapacity>& buffer, std::size_t& length, const std::string& bytes) {
    length = std::min(bytes.size(), buffer.size());
    std::memcpy(buffer.data(), bytes.data(), length);
}

// Installs the handlers; the first time, records what each signal did before, with the
// same call. The handled signals are held meanwhile: one that was ignored when the program
// started (nohup, a background job) is ignored again before it can reach a handler here.
void installAll(bool recordPrevious) {
    sigset_t before;
    sigprocmask(SIG_BLOCK, &kHandledSet, &before);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!isHandled(sig) || (!recordPrevious && !state.installed[sig])) continue;
        struct sigaction action {};
        if (sig == SIGXFSZ) {
            action.sa_handler = SIG_IGN;
        } else {
            action.sa_sigaction = isEnding(sig)    ? onEnding
                                  : sig == SIGTSTP ? onSuspend
                                  : sig == SIGCONT ? onResume
                                  : sig == SIGCHLD ? onChildEnded
                                                   : onResize;
            action.sa_mask = kHandledSet;
            action.sa_flags = SA_SIGINFO | SA_RESTART;
        }
        struct sigaction previous {};
        sigaction(sig, &action, recordPrevious ? &previous : nullptr);
        if (!recordPrevious) continue;
        state.previous[sig] = dispositionOf(previous);
        state.installed[sig] = previous.sa_handler != SIG_IGN;
        if (!state.installed[sig]) sigaction(sig, &previous, nullptr);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Stops for reading or writing from the background are no way out either: SIGTTIN and
// SIGTTOU sent from outside would otherwise stop the program and give the screen to the
// shell. Ignored, a read from the background fails instead, which ends the program.
void ignoreBackgroundStops(bool ignore) {
    struct sigaction action {};
    action.sa_handler = ignore ? SIG_IGN : SIG_DFL;
    for (int sig : {SIGTTIN, SIGTTOU}) sigaction(sig, &action, nullptr);
}

}  // namespace

// A handler runs to its end before this thread goes on: an event reported after the notice
// is taken is in the pipe by the time it is read, or sets the notice again.
bool takeEventNotice() {
    if (!state.eventNotice) return false;
    state.eventNotice = 0;
    return true;
}

void install(int terminalFd, const termios& original, int wakeFd) {
    state.terminalFd = terminalFd;
    state.original = original;
    state.program = original;
    state.wakeFd = wakeFd;
    installAll(true);
}

void setProgramModes(const termios& program) {
    sigset_t all = kHandledSet, before;
    sigprocmask(SIG_BLOCK, &all, &before);
    state.program = program;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void setSequences(const std::string& leave, const std::string& resume) {
    sigset_t all = kHandledSet, before;
    sigprocmask(SIG_BLOCK, &all, &before);
    store(state.leave, state.leaveLength, leave);
    store(state.resume, state.resumeLength, resume);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void restoreTerminal() {
    sendLeaveSequence();
    tcsetattr(state.terminalFd, TCSANOW, &state.original);
}

void sendLeaveSequence() { writeAll(state.terminalFd, state.leave.data(), state.leaveLength); }

void endBy(int sig) {
    restoreTerminal();
    signal(sig, SIG_DFL);
    unblock(sig);
    raise(sig);
    _exit(128 + sig);
}

void releaseForExec() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &state.maskBeforeExec);
    for (int sig = 1; sig < NSIG; ++sig)
        if (state.installed[sig]) signal(sig, SIG_DFL);
    if (state.keyboardSignalsPass) ignoreBackgroundStops(false);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void takeBack() {
    installAll(false);
    if (state.keyboardSignalsPass) ignoreBackgroundStops(true);
    sigprocmask(SIG_SETMASK, &state.maskBeforeExec, nullptr);
}

void ignoreJobSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (std::size_t i = 0; i < kJobControl.size(); ++i) {
        struct sigaction before {};
        sigaction(kJobControl[i], &ignore, &before);
        state.beforeJob[i] = dispositionOf(before);
    }
}

void restoreJobSignals() {
    for (std::size_t i = 0; i < kJobControl.size(); ++i) restore(kJobControl[i], state.beforeJob[i]);
}

void setRunningJob(pid_t group) { state.job = group; }

void setHangUpRelayed(bool on) { state.hangUpRelayed = on ? 1 : 0; }

void setKeyboardSignalsPass(bool on) {
    state.keyboardSignalsPass = on ? 1 : 0;
    ignoreBackgroundStops(on);
}

void uninstall() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (state.installed[sig]) restore(sig, state.previous[sig]);
    state.installed.reset();
    state.wakeFd = -1;
}

}  // namespace platform::terminal_signals
