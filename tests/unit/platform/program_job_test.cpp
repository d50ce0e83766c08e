// Programs started in pseudo-terminals of their own, for real: how they end, stop, go on and
// are ended, what they start with, and that what they leave running is hung up with their
// terminal.
#include "platform/program_job.h"
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/processes.h"
#include "support.h"

namespace {

using platform::ProgramEnd;
using platform::ProgramJob;
using Kind = platform::ProgramEnd::Kind;

platform::ProgramToStart shell(const std::string& script, const std::string& directory = "/") {
    return {"/bin/sh", {"sh", "-c", script}, directory};
}

// A terminal's usual modes: lines edited, echoed, the signal keys on.
termios someModes() {
    termios modes{};
    cfmakeraw(&modes);
    modes.c_iflag |= ICRNL;
    modes.c_oflag |= OPOST | ONLCR;
    modes.c_lflag |= ECHO | ECHOE | ICANON | ISIG | IEXTEN;
    modes.c_cc[VERASE] = 0x7f;
    modes.c_cc[VINTR] = 0x03;
    modes.c_cc[VSUSP] = 0x1a;
    modes.c_cc[VEOF] = 0x04;
    return modes;
}

ProgramJob start(const platform::ProgramToStart& program, int grace = 100) {
    std::string reason;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    std::optional<ProgramJob> job = ProgramJob::start(program, someModes(), size, reason, grace);
    EXPECT_TRUE(job) << reason;
    return std::move(*job);
}

// Everything the program writes to its terminal until the job has news.
std::string outputUntilNews(ProgramJob& job) {
    std::string output;
    for (;;) {
        pollfd fds[2] = {{job.news(), POLLIN, 0}, {job.terminal(), POLLIN, 0}};
        poll(fds, 2, 5000);
        char bytes[4096];
        ssize_t count;
        while ((count = read(job.terminal(), bytes, sizeof bytes)) > 0) output.append(bytes, count);
        if (fds[0].revents) return output;
    }
}

// Waits up to five seconds for `pid` to be gone.
bool goneSoon(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
        if (platform::processGone(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

pid_t numberIn(const testing_support::TempDirectory& directory, const std::string& name) {
    for (int i = 0; i < 500 && directory.read(name).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return static_cast<pid_t>(std::stol("0" + directory.read(name)));
}

TEST(ProgramJob, TheEndOfAProgramIsItsStatusOrItsSignal) {
    struct Case {
        std::string script;
        ProgramEnd end;
    };
    const Case cases[] = {
        {"exit 0", {Kind::kExited, 0, {}}},
        {"exit 3", {Kind::kExited, 3, {}}},
        {"kill -SEGV $$", {Kind::kSignaled, SIGSEGV, {}}},
        {"kill -KILL $$", {Kind::kSignaled, SIGKILL, {}}},
    };
    for (const auto& c : cases) {
        ProgramJob job = start(shell(c.script));
        const platform::JobNews news = job.readNews();
        EXPECT_FALSE(news.stopped) << c.script;
        EXPECT_EQ(news.end, c.end) << c.script;
    }
}

TEST(ProgramJob, TheProgramStartsInItsDirectoryWithItsArgumentsAndDefaultSignals) {
    testing_support::TempDirectory directory;
    // Ignored here, and so inherited unless the start puts every signal back to its default.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    ProgramJob job = start(
        {"/bin/sh", {"sh", "-c", "pwd > where; echo \"$1\" > argument; kill -INT $$", "sh", "a b"}, directory.path()});
    const platform::JobNews news = job.readNews();
    sigaction(SIGINT, &before, nullptr);
    EXPECT_EQ(news.end, (ProgramEnd{Kind::kSignaled, SIGINT, {}}));
    EXPECT_EQ(directory.read("where"), directory.path() + "\n");
    EXPECT_EQ(directory.read("argument"), "a b\n");
}

TEST(ProgramJob, ItsTerminalIsItsOwnInTheModesGivenAndItsOutputIsRelayed) {
    // Standard input, output and error and /dev/tty are one terminal, in the modes given, with
    // the program's group in its foreground; a line typed reaches it through the line editor,
    // echoed as it is typed.
    ProgramJob job =
        start(shell("read line && [ -t 1 ] && [ \"$(tty <&2)\" = \"$(tty)\" ] && "
                    "stty size </dev/tty && stty -a | grep -o -- ' -*icanon' && "
                    "[ \"$(ps -o tpgid= -p $$)\" -eq \"$(ps -o pgid= -p $$)\" ] && echo \"got $line\""));
    ASSERT_EQ(write(job.terminal(),
                    "abx\x7f"
                    "c\r",
                    6),
              6);
    EXPECT_EQ(outputUntilNews(job), "abx\b \bc\r\n25 80\r\n icanon\r\ngot abc\r\n");
    EXPECT_EQ(job.readNews().end, (ProgramEnd{Kind::kExited, 0, {}}));
}

TEST(ProgramJob, AProgramThatCannotRunSaysWhyAndLeavesNoChild) {
    while (waitpid(-1, nullptr, 0) > 0) {}  // the monitors of the jobs before
    testing_support::TempDirectory directory;
    directory.write("plain", "text");
    struct Case {
        platform::ProgramToStart program;
        std::string reason;
    };
    const Case cases[] = {
        {{directory.path() + "/plain", {"plain"}, "/"}, "Permission denied"},
        {{directory.path() + "/missing", {"missing"}, "/"}, "No such file or directory"},
        {{"/bin/sh", {"sh"}, directory.path() + "/missing"}, "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(ProgramJob::start(c.program, someModes(), winsize{}, reason)) << c.program.path;
        EXPECT_EQ(reason, c.reason) << c.program.path;
    }
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // every child waited for
}

TEST(ProgramJob, AStoppedProgramGoesOnOrIsEnded) {
    // Stopped by the terminal's Ctrl+Z, as a program in the foreground of a terminal is. (The
    // script starts no other program: a shell waiting in vfork for a child the Ctrl+Z stopped
    // before its exec cannot stop itself, in a terminal of its own or any other.)
    ProgramJob job = start(shell("read line; exit 4"));
    ASSERT_EQ(write(job.terminal(), "\x1a", 1), 1);
    ASSERT_TRUE(job.readNews().stopped);
    job.resume();
    ASSERT_EQ(write(job.terminal(), "go\r", 3), 3);
    EXPECT_EQ(job.readNews().end, (ProgramEnd{Kind::kExited, 4, {}}));

    ProgramJob second = start(shell("kill -STOP $$; sleep 10"));
    ASSERT_TRUE(second.readNews().stopped);
    EXPECT_EQ(second.end(), (ProgramEnd{Kind::kSignaled, SIGTERM, {}}));

    // One that ignores SIGTERM is killed once the grace is over.
    ProgramJob third = start(shell("trap '' TERM; kill -STOP $$; sleep 10"), 50);
    ASSERT_TRUE(third.readNews().stopped);
    EXPECT_EQ(third.end(), (ProgramEnd{Kind::kSignaled, SIGKILL, {}}));
}

TEST(ProgramJob, WhatAProgramLeavesRunningIsHungUpAndKilledAfterTheGrace) {
    testing_support::TempDirectory directory;
    ProgramJob job =
        start(shell("sleep 100 & echo $! > hung; (trap '' HUP; exec sleep 100) & echo $! > stubborn; "
                    "setsid sh -c 'echo $$ > escaped; sleep 0.3; echo late || echo cut > result' & "
                    "exit 0",
                    directory.path()));
    EXPECT_EQ(job.readNews().end, (ProgramEnd{Kind::kExited, 0, {}}));
    const pid_t hung = numberIn(directory, "hung"), stubborn = numberIn(directory, "stubborn");
    const pid_t escaped = numberIn(directory, "escaped");
    std::vector<pid_t> monitors{job.monitor()};
    { ProgramJob closed = std::move(job); }
    EXPECT_TRUE(goneSoon(hung));
    EXPECT_TRUE(goneSoon(stubborn));
    // One that left the session keeps running, but its terminal is hung up.
    EXPECT_TRUE(goneSoon(escaped));
    EXPECT_EQ(directory.read("result"), "cut\n");
    for (int i = 0; i < 500 && !monitors.empty(); ++i) {
        platform::reapEndedMonitors(monitors);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(monitors.empty());
}

// The monitor waits for the job to be closed before it hangs up what the program left, so
// that the caller's screen comes first; a job kept open holds that up for a second at most.
TEST(ProgramJob, WhatAProgramLeavesIsHungUpWhileTheJobStaysOpen) {
    testing_support::TempDirectory directory;
    ProgramJob job = start(shell("sleep 100 & echo $! > left; exit 0", directory.path()));
    EXPECT_EQ(job.readNews().end, (ProgramEnd{Kind::kExited, 0, {}}));
    EXPECT_TRUE(goneSoon(numberIn(directory, "left")));
}

// A hang-up of the program's terminal ends it as a terminal's hang-up does, and its end is
// told: one that ignores SIGHUP too, killed after the grace time.
TEST(ProgramJob, AHangUpEndsTheProgramAndTellsHow) {
    ProgramJob plain = start(shell("exec sleep 100"));
    EXPECT_EQ(plain.hangUp(), (ProgramEnd{Kind::kSignaled, SIGHUP, {}}));
    ProgramJob stubborn = start(shell("trap '' HUP; sleep 100 & wait"));
    EXPECT_EQ(stubborn.hangUp().kind, Kind::kSignaled);
}

TEST(ProgramJob, ClosingTheJobWhileItsProgramRunsEndsIt) {
    ProgramJob job = start(shell("exec sleep 100"));
    const pid_t program = job.group(), monitor = job.monitor();
    { ProgramJob closed = std::move(job); }
    EXPECT_TRUE(goneSoon(program));
    int status = 0;
    EXPECT_EQ(waitpid(monitor, &status, 0), monitor);
}

// The monitor runs in the caller's memory, on a stack of its own: it gives it back as it
// ends, so starting program after program does not grow the caller.
TEST(ProgramJob, AnEndedMonitorLeavesNoMemoryBehind) {
    auto virtualKiB = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line) && line.rfind("VmSize:", 0) != 0) {}
        return std::stol(line.substr(7));
    };
    auto runOnce = [] {
        ProgramJob job = start({"/bin/true", {"true"}, "/"});
        EXPECT_EQ(job.readNews().end, (ProgramEnd{Kind::kExited, 0, {}}));
        const pid_t monitor = job.monitor();
        { ProgramJob closed = std::move(job); }
        EXPECT_EQ(waitpid(monitor, nullptr, 0), monitor);
    };
    runOnce();
    const long before = virtualKiB();
    constexpr int kStarts = 20;
    for (int i = 0; i < kStarts; ++i) runOnce();
    // Each monitor's memory is some 80 KiB: kept, twenty would be 1.6 MiB.
    EXPECT_LT(virtualKiB() - before, kStarts * 80 / 2);
}

}  // namespace
