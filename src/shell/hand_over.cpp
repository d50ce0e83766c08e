/*
 * Clears the screen, announces the main menu program and starts it; if control comes back with a
 * reason, the remaining functions put it on row 24 and later blank it.
 */
#include "shell/hand_over.h"

#include <algorithm>

#include "shell/data_file.h"
#include "shell/screen.h"

namespace shell {

namespace {
constexpr int kMessageWidth = 71;
constexpr int kMessageForeground = 12;  // as a failed save's message
const std::string kWayOut = "   Ctrl+C quits";
}  // namespace

std::string handOver(Program& program) {
    auto& screen = program.console.screen();
    screen.clear();
    writeHiddenAt(program, 12, 25, "");
    setColor(program, 20, 8);
    screen.write("RETURNING TO MAIN MENU PROGRAM");
    return program.console.startProgram("./" + resolveFileName(program.files, kMainMenuProgram));
}

std::string handOverFailureMessage(const std::string& reason) {
    std::string head = std::string("Cannot start ") + kMainMenuProgram + ": " + reason;
    // Only the head is cut, so the way out stays whole: 71 less its 15 characters leaves 56 for
    // the head.
    head.resize(std::min(head.size(), kMessageWidth - kWayOut.size()));
    return head + kWayOut;
}

void showHandOverFailure(Program& program, const std::string& reason) {
    setColor(program, kMessageForeground, 0);
    writeHiddenAt(program, 24, 5, handOverFailureMessage(reason));
}

void clearHandOverFailure(Program& program) {
    setColor(program, 7, 0);
    // As wide as the longest message, so nothing of it remains.
    writeHiddenAt(program, 24, 5, std::string(kMessageWidth, ' '));
}

}  // namespace shell
