// Programs started as jobs of their own, for real (without a terminal): how they end, stop,
// go on and are ended, and what they start with.
#include "platform/process_start.h"
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "support.h"

namespace {

using platform::ProgramEnd;
using Kind = platform::ProgramEnd::Kind;

// The first argument is the program's own name, apart from the path that is run.
platform::ProgramToStart shell(const std::string& script, const std::string& directory = "/") {
    return {"/bin/sh", {"sh", "-c", script}, directory};
}

pid_t start(const platform::ProgramToStart& program) {
    std::string reason;
    pid_t child = platform::startInOwnGroup(program, -1, reason);
    // A failed start is reported but does not end the test, and the caller still gets the -1.
    EXPECT_GT(child, 0) << reason;
    return child;
}

TEST(ProcessStart, TheEndOfAProgramIsItsStatusOrItsSignal) {
    struct Case {
        std::string script;
        ProgramEnd end;
    };
    // In the scripts $$ is the shell's own process, so the signal ends the very child that is
    // waited for.
    const Case cases[] = {
        {"exit 0", {Kind::kExited, 0, {}}},
        {"exit 3", {Kind::kExited, 3, {}}},
        {"kill -SEGV $$", {Kind::kSignaled, SIGSEGV, {}}},
        {"kill -KILL $$", {Kind::kSignaled, SIGKILL, {}}},
    };
    for (const auto& c : cases) {
        const platform::ChildState state = platform::waitForChild(start(shell(c.script)));
        EXPECT_FALSE(state.stopped) << c.script;
        EXPECT_EQ(state.end, c.end) << c.script;
    }
}

TEST(ProcessStart, TheProgramStartsInItsDirectoryWithItsArgumentsAndDefaultSignals) {
    testing_support::TempDirectory directory;
    // Ignored here, and so inherited unless the start puts every signal back to its default.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    // An ignored signal stays ignored across exec. If the start did not reset it, the script's
    // last kill would do nothing and the shell would end with status 0. The old action is put back
    // only once the child has ended.
    sigaction(SIGINT, &ignore, &before);
    // After the script, "sh" becomes $0 and "a b" becomes $1, so the space shows that arguments
    // are passed on whole. Both files have relative names and land in the directory the program
    // was started in.
    pid_t child = start(
        {"/bin/sh", {"sh", "-c", "pwd > where; echo \"$1\" > argument; kill -INT $$", "sh", "a b"}, directory.path()});
    const platform::ChildState state = platform::waitForChild(child);
    sigaction(SIGINT, &before, nullptr);
    EXPECT_EQ(state.end, (ProgramEnd{Kind::kSignaled, SIGINT, {}}));
    EXPECT_EQ(directory.read("where"), directory.path() + "\n");
    EXPECT_EQ(directory.read("argument"), "a b\n");
}

TEST(ProcessStart, AProgramThatCannotRunSaysWhyAndLeavesNoChild) {
    testing_support::TempDirectory directory;
    directory.write("plain", "text");
    struct Case {
        platform::ProgramToStart program;
        std::string reason;
    };
    // The first file exists but may not be executed. In the last case the shell exists and it is
    // the directory that is missing, so a failed change of directory must be reported too.
    const Case cases[] = {
        {{directory.path() + "/plain", {"plain"}, "/"}, "Permission denied"},
        {{directory.path() + "/missing", {"missing"}, "/"}, "No such file or directory"},
        {{"/bin/sh", {"sh"}, directory.path() + "/missing"}, "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(platform::startInOwnGroup(c.program, -1, reason), -1) << c.program.path;
        EXPECT_EQ(reason, c.reason) << c.program.path;
    }
    // With no child left waitpid gives -1; one still running would give 0, and one ended but not
    // collected its process number.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // every child waited for
}

TEST(ProcessStart, AStoppedProgramInItsOwnGroupGoesOnOrIsEnded) {
    // The shell stops itself, so the wait needs no timing: the exit with 4 can be reached only
    // after it is continued.
    pid_t child = start(shell("kill -STOP $$; exit 4"));
    ASSERT_TRUE(platform::waitForChild(child).stopped);
    EXPECT_EQ(getpgid(child), child);
    platform::continueChild(child, -1);
    EXPECT_EQ(platform::waitForChild(child).end, (ProgramEnd{Kind::kExited, 4, {}}));

    child = start(shell("kill -STOP $$; sleep 10"));
    ASSERT_TRUE(platform::waitForChild(child).stopped);
    // A stopped process does not act on SIGTERM until it is continued, so this end shows that it
    // was woken as well as signalled. The sleep outlasts the five seconds of grace, so it cannot
    // have ended by itself.
    EXPECT_EQ(platform::endChild(child, 5000), (ProgramEnd{Kind::kSignaled, SIGTERM, {}}));

    // One that ignores SIGTERM is killed once the grace is over.
    child = start(shell("trap '' TERM; kill -STOP $$; sleep 10"));
    // The trap is set before the stop, so SIGTERM is surely ignored by the time the child is
    // ended.
    ASSERT_TRUE(platform::waitForChild(child).stopped);
    EXPECT_EQ(platform::endChild(child, 50), (ProgramEnd{Kind::kSignaled, SIGKILL, {}}));
}

TEST(ProcessStart, SignalNames) {
    EXPECT_EQ(platform::signalName(SIGKILL), "SIGKILL");
    EXPECT_EQ(platform::signalName(SIGSEGV), "SIGSEGV");
}

}  // namespace
