// The terminal is put back before the program ends by a signal, and a signal that comes
// during a save waits until the save is done.
#include "platform/terminal/terminal_signals.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/signal_deferral.h"
#include "platform/terminal/job_control.h"

namespace {

// A pipe stands in for the terminal: what the handlers send to it is read back.
class TerminalSignals : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        ASSERT_EQ(pipe(terminal_), 0);
        ASSERT_EQ(pipe2(wake_, O_NONBLOCK), 0);
    }
    void TearDown() override {
        for (int fd : {terminal_[0], terminal_[1], wake_[0], wake_[1]}) close(fd);
    }

    // In the child of a death test: the handlers installed, with "LEAVE" as the sequence.
    // The signals start at their defaults, whatever the test run was started with (nohup,
    // a background job), since the handlers leave a signal found ignored alone.
    void install() {
        for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGWINCH}) signal(sig, SIG_DFL);
        platform::terminal_signals::install(terminal_[1], termios{}, wake_[1]);
        platform::terminal_signals::setSequences("LEAVE", "RESUME");
    }
    void send(const std::string& text) {
        ASSERT_EQ(write(terminal_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    std::string sent() {
        close(terminal_[1]);
        terminal_[1] = -1;
        std::string all;
        char buffer[64];
        for (ssize_t n; (n = read(terminal_[0], buffer, sizeof buffer)) > 0;) {
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }

    int terminal_[2] = {-1, -1};
    int wake_[2] = {-1, -1};
};

TEST_F(TerminalSignals, EndingSignalRestoresTheTerminalThenEndsTheProgramByIt) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        EXPECT_EXIT(
            {
                install();
                raise(sig);
                send("NOT-REACHED");
            },
            ::testing::KilledBySignal(sig), "");
    }
    EXPECT_EQ(sent(), "LEAVELEAVELEAVE");
}

TEST_F(TerminalSignals, SignalDuringASaveWaitsForItsEnd) {
    EXPECT_EXIT(
        {
            install();
            {
                platform::SignalDeferral saving;
                raise(SIGTERM);
                send("SAVED");
            }
            send("NOT-REACHED");
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(sent(), "SAVEDLEAVE");
}

// Every signal whose default is to end the program: the terminal is put back first, and one
// that comes during a save waits for its end.
TEST_F(TerminalSignals, EverySignalThatEndsTheProgramWaitsForASaveAndRestoresTheTerminal) {
    const int signals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM,  SIGVTALRM,    SIGPROF,
                           SIGIO,   SIGPWR,  SIGXCPU, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
    std::string expected;
    for (int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        EXPECT_EXIT(
            {
                signal(sig, SIG_DFL);
                install();
                {
                    platform::SignalDeferral saving;
                    raise(sig);
                    send("S");
                }
                send("NOT-REACHED");
            },
            ::testing::KilledBySignal(sig), "");
        expected += "SLEAVE";
    }
    EXPECT_EQ(sent(), expected);
}

TEST_F(TerminalSignals, CrashRestoresTheTerminalFirst) {
    // The crash then takes its previous course (the default, or a sanitizer's report).
    auto crashed = [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); };
    EXPECT_EXIT(
        {
            install();
            raise(SIGSEGV);
            send("NOT-REACHED");
            _exit(0);
        },
        crashed, "");
    EXPECT_EXIT(
        {
            install();
            void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile int*>(page) = 1;  // a real fault, which recurs after the handler
            send("NOT-REACHED");
            _exit(0);
        },
        crashed, "");
    EXPECT_EQ(sent(), "LEAVELEAVE");
}

// Handlers that a program's parent or a library had set before the terminal was taken.
int previousTerminal = -1;
void previousPlain(int) {}
void previousWithInfo(int, siginfo_t* info, void*) {
    if (info->si_signo == SIGTERM) {
        write(previousTerminal, "PREVIOUS", 8);
        _exit(3);
    }
}

struct sigaction actionWith(void (*withInfo)(int, siginfo_t*, void*), void (*plain)(int), int flags,
                            std::initializer_list<int> blocked) {
    struct sigaction action {};
    if (withInfo)
        action.sa_sigaction = withInfo;
    else
        action.sa_handler = plain;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int sig : blocked) sigaddset(&action.sa_mask, sig);
    return action;
}

// The handler, the flags a caller gives (the C library adds one of its own) and every blocked
// signal, as sigaction reports them.
bool sameDisposition(int sig, const struct sigaction& expected) {
    constexpr int kCallerFlags = SA_SIGINFO | SA_RESTART | SA_NODEFER | SA_ONSTACK | SA_RESETHAND | SA_NOCLDSTOP;
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (reinterpret_cast<void*>(now.sa_handler) != reinterpret_cast<void*>(expected.sa_handler)) return false;
    if ((now.sa_flags & kCallerFlags) != (expected.sa_flags & kCallerFlags)) return false;
    for (int blocked = 1; blocked < NSIG; ++blocked)
        if (sigismember(&now.sa_mask, blocked) != sigismember(&expected.sa_mask, blocked)) return false;
    return true;
}

TEST_F(TerminalSignals, DispositionsFoundAtStartComeBackWhole) {
    const struct sigaction withInfo =
        actionWith(previousWithInfo, nullptr, SA_SIGINFO | SA_RESTART | SA_NODEFER, {SIGUSR2, SIGWINCH, SIGRTMAX});
    const struct sigaction plain = actionWith(nullptr, previousPlain, SA_ONSTACK, {SIGINT, SIGRTMIN + 1});
    // Taken back as they were when the handlers go, and the job's ignored signals put back
    // as the handlers had them.
    EXPECT_EXIT(
        {
            sigaction(SIGUSR1, &withInfo, nullptr);
            sigaction(SIGRTMIN + 2, &plain, nullptr);
            sigaction(SIGTSTP, &plain, nullptr);
            platform::terminal_signals::install(terminal_[1], termios{}, wake_[1]);
            struct sigaction handled {};
            sigaction(SIGTSTP, nullptr, &handled);
            platform::terminal_signals::ignoreJobSignals();
            platform::terminal_signals::restoreJobSignals();
            bool jobSignalsBack = sameDisposition(SIGTSTP, handled);
            platform::terminal_signals::uninstall();
            _exit(jobSignalsBack && sameDisposition(SIGUSR1, withInfo) && sameDisposition(SIGRTMIN + 2, plain) &&
                          sameDisposition(SIGTSTP, plain)
                      ? 0
                      : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // An ending signal takes the previous handler's course once the terminal is put back.
    EXPECT_EXIT(
        {
            previousTerminal = terminal_[1];
            sigaction(SIGTERM, &withInfo, nullptr);
            platform::terminal_signals::install(terminal_[1], termios{}, wake_[1]);
            platform::terminal_signals::setSequences("LEAVE", "RESUME");
            raise(SIGTERM);
            send("NOT-REACHED");
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(sent(), "LEAVEPREVIOUS");
}

TEST_F(TerminalSignals, ResizeWakesTheKeyReader) {
    install();
    raise(SIGWINCH);
    char event = 0;
    EXPECT_EQ(read(wake_[0], &event, 1), 1);
    EXPECT_EQ(event, platform::terminal_signals::kResized);
    platform::terminal_signals::uninstall();
}

// While the relay runs a program, the first hang-up is the relay's to act on (its program's
// end is told first); a second one ends the program at once, the terminal put back.
TEST_F(TerminalSignals, AHangUpWhileTheRelayRunsWakesItAndASecondEndsTheProgram) {
    EXPECT_EXIT(
        {
            install();
            platform::terminal_signals::setRunningJob(getpid() + 100000);
            platform::terminal_signals::setHangUpRelayed(true);
            raise(SIGHUP);
            char event = 0;
            if (read(wake_[0], &event, 1) == 1 && event == platform::terminal_signals::kHungUp) send("WOKEN");
            platform::terminal_signals::setRunningJob(0);
            raise(SIGHUP);
            send("NOT-REACHED");
        },
        ::testing::KilledBySignal(SIGHUP), "");
    EXPECT_EQ(sent(), "WOKENLEAVE");
}

// A process group of its own under a parent of the same session is a job a shell can resume;
// a session of its own (as tmux or a login starts a program) has no one to resume it.
TEST(JobControl, AStopIsMadeOnlyWhereAShellCanResumeIt) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            setpgid(0, 0);
            _exit(platform::jobControlCanResume() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            setsid();
            _exit(platform::jobControlCanResume() ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(TerminalSignals, SuspendWithNoShellToResumeLeavesTheTerminalAlone) {
    EXPECT_EXIT(
        {
            setsid();
            install();
            raise(SIGTSTP);
            send("RAN-ON");
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(sent(), "RAN-ON");
}

}  // namespace
