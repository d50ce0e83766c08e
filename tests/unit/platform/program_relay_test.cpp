// The relay between the terminal and a program's own, for real: a pseudo-terminal of the
// test's stands in for the user's terminal.
#include "platform/terminal/program_relay.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "support.h"

namespace {

using platform::ProgramEnd;

// In a child whose standard input and output are `terminal`: starts `script` in a program's
// terminal of its own in raw modes and relays it. Exits with the program's exit status, or
// 100 and up where the relay did not see it end.
pid_t relayInChild(int terminal, const std::string& script, const std::string& directory) {
    const pid_t child = fork();
    if (child != 0) return child;
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    termios raw{};
    cfmakeraw(&raw);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int wake[2];
    std::string reason;
    if (pipe(wake) != 0) _exit(100);
    std::optional<platform::ProgramJob> job =
        platform::ProgramJob::start({"/bin/sh", {"sh", "-c", script}, directory}, raw, size, reason);
    if (!job) _exit(101);
    const platform::RelayEnd end = platform::relayProgram(*job, wake[0], raw);
    if (end.terminalGone || end.news.stopped || end.news.end.kind != ProgramEnd::Kind::kExited) _exit(102);
    _exit(end.news.end.code);
}

TEST(ProgramRelay, WhatIsTypedWhileTheProgramDoesNotReadArrivesWholeAndInOrder) {
    // Far more than the program's terminal holds, typed before the program reads any of it:
    // what its terminal cannot take yet waits in the relay, and nothing is lost or repeated.
    testing_support::TempDirectory directory;
    std::string typed;
    for (int i = 0; typed.size() < 300000; ++i) typed += std::to_string(i) + (i % 16 == 15 ? '\n' : ' ');
    termios raw{};
    cfmakeraw(&raw);
    int terminal = -1, side = -1;
    ASSERT_EQ(openpty(&terminal, &side, nullptr, &raw, nullptr), 0);
    const pid_t child =
        relayInChild(side, "sleep 0.3; head -c " + std::to_string(typed.size()) + " >typed", directory.path());
    close(side);
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        const std::size_t left = typed.size() - sent;
        const ssize_t count = left == 0 ? 0 : write(terminal, typed.data() + sent, std::min<std::size_t>(left, 4096));
        if (count > 0) sent += static_cast<std::size_t>(count);
        pollfd ready{terminal, static_cast<short>(POLLIN | (sent < typed.size() ? POLLOUT : 0)), 0};
        poll(&ready, 1, 10);
        char output[4096];
        while (read(terminal, output, sizeof output) > 0) {}
    }
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(sent, typed.size());
    EXPECT_TRUE(directory.read("typed") == typed) << directory.read("typed").size() << " bytes of " << typed.size();
}

}  // namespace
