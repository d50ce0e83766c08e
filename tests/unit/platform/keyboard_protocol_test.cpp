// The real terminal console against a scripted terminal on a pseudo-terminal: one that
// answers the keyboard protocol's query, and one that does not.
#include "platform/keyboard_protocol.h"
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/terminal.h"

namespace {

namespace protocol = platform::keyboard_protocol;
using namespace std::chrono_literals;

const std::string kPasteOff = "\x1b[?2004l";

// The program's side, in the child: the console on the pseudo-terminal, each key it reads
// reported in hex on `report`; "x" hands over to /bin/true.
[[noreturn]] void runConsole(int report, const char* escdelay) {
    setenv("TERM", "xterm-256color", 1);
    setenv("ESCDELAY", escdelay, 1);
    for (int sig : {SIGTERM, SIGSEGV}) signal(sig, SIG_DFL);
    std::string error;
    auto console = platform::openTerminal(error);
    if (!console) _exit(2);
    for (;;) {
        std::string key = console->readKey();
        if (key == "x") console->startProgram("/bin/true");
        std::string line;
        for (unsigned char c : key) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", c);
            line += hex;
        }
        line += '\n';
        if (write(report, line.data(), line.size()) < 0) _exit(3);
    }
}

// The terminal's side: what the program sent, what it reported, keys to send.
class ScriptedTerminal {
public:
    explicit ScriptedTerminal(const char* escdelay = "60000") {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            close(fds[0]);
            runConsole(fds[1], escdelay);
        }
        close(fds[1]);
        report_ = fds[0];
    }
    ~ScriptedTerminal() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(report_);
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads what the program sends until it has sent `text` (true), or for 5 s, or its end.
    bool sentSoFar(const std::string& text) {
        for (auto until = std::chrono::steady_clock::now() + 5s; output_.find(text) == std::string::npos;) {
            if (std::chrono::steady_clock::now() > until || !readFrom(master_, output_)) return false;
        }
        return true;
    }
    // Everything the program sends until it ends.
    const std::string& sentUntilTheEnd() {
        for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;)
            if (!readFrom(master_, output_)) break;
        return output_;
    }
    // The next key reported, as hex; empty when none comes within 5 s.
    std::string nextKey() {
        for (auto until = std::chrono::steady_clock::now() + 5s; reports_.find('\n') == std::string::npos;) {
            if (std::chrono::steady_clock::now() > until || !readFrom(report_, reports_)) return {};
            sentSoFar("");  // keep the terminal's side drained
        }
        std::string key = reports_.substr(0, reports_.find('\n'));
        reports_.erase(0, key.size() + 1);
        return key;
    }
    void signal(int sig) { kill(pid_, sig); }
    const std::string& output() const { return output_; }

private:
    // Waits up to 100 ms for bytes on `fd`; false at its end.
    static bool readFrom(int fd, std::string& into) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) return true;
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int report_ = -1;
    std::string output_, reports_;
};

TEST(KeyboardProtocolTerminal, AnsweredTheModeIsOnAndEscapeComesAtOnce) {
    ScriptedTerminal terminal;
    // The query goes out with the first frame (its clear), which waits for no answer.
    ASSERT_TRUE(terminal.sentSoFar(std::string(protocol::kQuery)));
    EXPECT_NE(terminal.output().find("\x1b[H\x1b[2J"), std::string::npos);
    terminal.send("\x1b[?0u");
    ASSERT_TRUE(terminal.sentSoFar(std::string(protocol::kEnable)));
    // Escape as the protocol sends it, with ESCDELAY at a minute: no wait, and the answer
    // was no key.
    terminal.send("\x1b[27u");
    EXPECT_EQ(terminal.nextKey(), "1b");
    terminal.send("\x1b[97;3u\x1b[99;5u");  // Alt+A, then Ctrl+C
    EXPECT_EQ(terminal.nextKey(), "001e");
    const std::string& all = terminal.sentUntilTheEnd();
    std::string afterEnable = all.substr(all.find(protocol::kEnable));
    EXPECT_NE(afterEnable.find(protocol::kDisable), std::string::npos) << "Ctrl+C left the mode on";
    EXPECT_NE(afterEnable.find(kPasteOff), std::string::npos);
}

TEST(KeyboardProtocolTerminal, TheModeIsTurnedOffOnEveryWayOut) {
    for (int way : {SIGTERM, SIGSEGV, 0}) {
        SCOPED_TRACE(way == 0 ? "hand-over" : strsignal(way));
        ScriptedTerminal terminal;
        ASSERT_TRUE(terminal.sentSoFar(std::string(protocol::kQuery)));
        terminal.send("\x1b[?1u");
        ASSERT_TRUE(terminal.sentSoFar(std::string(protocol::kEnable)));
        if (way == 0)
            terminal.send("x");
        else
            terminal.signal(way);
        const std::string& all = terminal.sentUntilTheEnd();
        EXPECT_NE(all.find(protocol::kDisable, all.find(protocol::kEnable)), std::string::npos);
    }
}

TEST(KeyboardProtocolTerminal, UnansweredTheModeStaysOffAndEscapeWaitsForEscdelay) {
    ScriptedTerminal terminal("0");
    ASSERT_TRUE(terminal.sentSoFar(std::string(protocol::kQuery)));
    terminal.send("a");
    EXPECT_EQ(terminal.nextKey(), "61");
    terminal.send("\x1b");
    EXPECT_EQ(terminal.nextKey(), "1b");
    terminal.signal(SIGTERM);
    const std::string& all = terminal.sentUntilTheEnd();
    EXPECT_EQ(all.find(protocol::kEnable), std::string::npos);
    EXPECT_EQ(all.find(protocol::kDisable), std::string::npos);
    EXPECT_NE(all.find(kPasteOff), std::string::npos);
}

}  // namespace
