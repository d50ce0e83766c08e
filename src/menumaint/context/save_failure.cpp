#include "menumaint/context/save_failure.h"

#include <string>

#include "platform/keys.h"
#include "textscreen/screen.h"

namespace menumaint {

namespace {
constexpr int kMessageWidth = 71;
constexpr int kMessageForeground = 12;
const std::string kChoice = " ESC:leave key:edit";
}  // namespace

std::string failedSaveMessage(const menufiles::SaveResult& failure) {
    std::string head = "Not saved: " + failure.file + ": ";
    std::string reason = failure.reason;
    size_t room = kMessageWidth - kChoice.size();
    if (head.size() > room) head.resize(room);
    if (head.size() + reason.size() > room) reason.resize(room - head.size());
    return head + reason + kChoice;
}

bool reportFailedSave(Program& program, const menufiles::SaveResult& failure) {
    const std::string blank(kMessageWidth, ' ');
    setColor(program, 7, 0);
    writeHiddenAt(program, 24, 5, blank);
    setColor(program, kMessageForeground, 0);
    writeHiddenAt(program, 24, 5, failedSaveMessage(failure));
    const bool leave = program.console.readKey() == platform::keys::kEscape;
    setColor(program, 7, 0);
    writeHiddenAt(program, 24, 5, blank);
    return leave;
}

}  // namespace menumaint
