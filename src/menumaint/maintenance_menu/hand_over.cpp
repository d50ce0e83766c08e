#include "menumaint/maintenance_menu/hand_over.h"

#include <algorithm>

#include "menufiles/file_names.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint {

namespace {
// The inside of row 24, where the message stands centred; the reason is cut before the
// command that sets a directory up and the way out are.
constexpr int kMessageColumn = 2;
constexpr std::size_t kMessageWidth = 78;
const std::string kSetUp = "; see menumaint-setup";
const std::string kWayOut = "   Ctrl+C quits";
}  // namespace

std::string handOver(MaintenanceContext& program) {
    auto& screen = program.console.screen();
    screen.clear();
    textscreen::writeHiddenAt(program, 12, 25, "");
    // Background 8 shows as black, as the field editor's does.
    textscreen::setColor(program, textscreen::color::kWaitMessage, textscreen::color::kFieldBackground);
    screen.write("RETURNING TO MAIN MENU PROGRAM");
    return program.console.startProgram("./" + menufiles::resolveFileName(program.files, kMainMenuProgram));
}

std::string handOverFailureMessage(const std::string& reason) {
    std::string head = std::string(kMainMenuProgram) + ": " + reason;
    head.resize(std::min(head.size(), kMessageWidth - kSetUp.size() - kWayOut.size()));
    return head + kSetUp + kWayOut;
}

void showHandOverFailure(MaintenanceContext& program, const std::string& reason) {
    const std::string message = handOverFailureMessage(reason);
    clearHandOverFailure(program);
    textscreen::setColor(program, textscreen::color::kFailure, textscreen::color::kBlack);
    const int column = kMessageColumn + static_cast<int>(kMessageWidth - message.size()) / 2;
    textscreen::writeHiddenAt(program, 24, column, message);
}

void clearHandOverFailure(MaintenanceContext& program) {
    textscreen::setColor(program, textscreen::color::kText, textscreen::color::kBlack);
    textscreen::writeHiddenAt(program, 24, kMessageColumn, std::string(kMessageWidth, ' '));
}

}  // namespace menumaint
