#include "menumaint/context/save_failure.h"

#include <string>

#include "platform/keys.h"
#include "textscreen/messages.h"
#include "textscreen/pc_color_roles.h"
#include "textscreen/screen.h"

namespace menumaint {

namespace {
// The whole inside of row 24, so that no part of a hint stays beside the message, and the
// fixed words short, so that the longest reason a save gives ("read: Too many levels of
// symbolic links") fits whole beside the longest file name ("mencfig.ctr").
using textscreen::kMessageColumn;
using textscreen::kMessageRow;
using textscreen::kMessageWidth;
namespace color = textscreen::color;
const std::string kChoice = " Esc:back key:edit";
}  // namespace

std::string failedSaveMessage(const menufiles::SaveResult& failure) {
    std::string head = "Unsaved " + failure.file + ": ";
    std::string reason = failure.reason;
    size_t room = kMessageWidth - kChoice.size();
    if (head.size() > room) head.resize(room);
    if (head.size() + reason.size() > room) reason.resize(room - head.size());
    return head + reason + kChoice;
}

bool reportFailedSave(MaintenanceContext& program, const menufiles::SaveResult& failure) {
    const std::string blank(kMessageWidth, ' ');
    textscreen::setColor(program, color::kText, color::kBlack);
    textscreen::writeHiddenAt(program, kMessageRow, kMessageColumn, blank);
    textscreen::setColor(program, color::kFailure, color::kBlack);
    textscreen::writeHiddenAt(program, kMessageRow, kMessageColumn, failedSaveMessage(failure));
    const bool leave = program.console.readKey() == platform::keys::kEscape;
    textscreen::setColor(program, color::kText, color::kBlack);
    textscreen::writeHiddenAt(program, kMessageRow, kMessageColumn, blank);
    return leave;
}

bool leavesAfterFailures(MaintenanceContext& program, const std::vector<menufiles::SaveResult>& failures) {
    bool leave = true;
    for (const menufiles::SaveResult& failure : failures) leave = reportFailedSave(program, failure);
    return leave;
}

SaveOutcome saveWithWaitMessage(MaintenanceContext& program, const std::function<menufiles::SaveResult()>& save) {
    textscreen::showWaitForSave(program);
    const menufiles::SaveResult result = save();
    if (result.ok) return SaveOutcome::kSaved;
    if (reportFailedSave(program, result)) return SaveOutcome::kLeaveUnsaved;
    textscreen::writeEraseHint(program);
    textscreen::setColor(program, color::kKeyName, color::kBlack);
    return SaveOutcome::kBackToEditing;
}

}  // namespace menumaint
