/*
 * Clears the screen, announces the change of program and asks the console to start the other one.
 * If that fails, handOver returns the reason, and the caller passes it to showHandOverFailure and
 * later blanks the line with clearHandOverFailure.
 */
#include "menumaint/maintenance_menu/hand_over.h"

#include <algorithm>

#include "menufiles/file_names.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint {

namespace {
// Where a failed save's message stands.
constexpr int kMessageColumn = 2;
constexpr std::size_t kMessageWidth = 78;
const std::string kWayOut = "   Ctrl+C quits";
}  // namespace

std::string handOver(Program& program) {
    auto& screen = program.console.screen();
    screen.clear();
    // The write below takes no position, so this empty one places it.
    textscreen::writeHiddenAt(program, 12, 25, "");
    // Background 8 shows as black, as the field editor's does.
    textscreen::setColor(program, textscreen::color::kWaitMessage, textscreen::color::kFieldBackground);
    screen.write("RETURNING TO MAIN MENU PROGRAM");
    return program.console.startProgram("./" + menufiles::resolveFileName(program.files, kMainMenuProgram));
}

std::string handOverFailureMessage(const std::string& reason) {
    std::string head = std::string("Cannot start ") + kMainMenuProgram + ": " + reason;
    // The reason is cut, never the way out: 78 - 15 leaves 63 characters, 39 of them for the
    // reason. Without min, resize would pad a short message with null characters.
    head.resize(std::min(head.size(), kMessageWidth - kWayOut.size()));
    return head + kWayOut;
}

void showHandOverFailure(Program& program, const std::string& reason) {
    textscreen::setColor(program, textscreen::color::kFailure, textscreen::color::kBlack);
    textscreen::writeHiddenAt(program, 24, kMessageColumn, handOverFailureMessage(reason));
}

void clearHandOverFailure(Program& program) {
    textscreen::setColor(program, textscreen::color::kText, textscreen::color::kBlack);
    textscreen::writeHiddenAt(program, 24, kMessageColumn, std::string(kMessageWidth, ' '));
}

}  // namespace menumaint
