/*
 * Runs the checks a full-screen console depends on, then hands the terminfo entry and the terminal
 * modes it read to startTerminalConsole. Each failed check returns before any mode is changed,
 * with the reason in `error`.
 */
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminfo_entry.h"
#include "platform/terminal/terminfo_keys.h"

namespace platform {

std::unique_ptr<Console> openTerminal(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set, so the terminal type is not known";
        return nullptr;
    }
    // Must come before the console is made: its glyph choice and input charset ask the C library
    // about LC_CTYPE, which stays "C" until this call.
    std::setlocale(LC_CTYPE, "");
    int status = 0;
    // Given a status pointer, setupterm returns on failure instead of printing a message and
    // exiting; status 0 means no matching entry.
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        error = status == 0 ? "unknown terminal type \"" + std::string(term) + "\" (TERM)"
                            : "no terminfo database to look up TERM=\"" + std::string(term) + "\"";
        return nullptr;
    }
    // Held from here on, so an early return below destroys the entry.
    TerminfoEntry entry = currentTerminfoEntry();
    if (terminfoString("cup").empty()) {
        error = "terminal type \"" + std::string(term) + "\" cannot move the cursor";
        return nullptr;
    }
    termios original{};
    if (tcgetattr(STDOUT_FILENO, &original) != 0) {
        error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
        return nullptr;
    }
    return startTerminalConsole(std::move(entry), original, error);
}

}  // namespace platform
