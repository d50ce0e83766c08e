#include "scripted_console.h"

#include "platform/keys.h"

namespace platform {

namespace {
constexpr int kDryReadsAllowed = 64;
}

void ScriptedConsole::queue(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void ScriptedConsole::type(const std::string& text) {
    for (char c : text) keys_.push_back(Key(1, c));
}

void ScriptedConsole::present() {
    if (screen().displayedPage() != 0) return;
    visible_ = screen().cells();
    ++presents_;
    if (recordPresents_) presentedScreens_.push_back(visible_);
}

Key ScriptedConsole::readKey() {
    present();
    if (recordScreens_) screensAtKeys_.push_back(screen().cells());
    ++keysRead_;
    if (!keys_.empty()) {
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    if (++dryReads_ > kDryReadsAllowed) throw ScriptExhausted();
    return keys::kEscape;
}

std::string ScriptedConsole::startProgram(const std::string& path) {
    present();
    starts_.push_back(path);
    if (startSucceeds_) throw ProgramReplaced{path};
    return "No such file or directory";
}

}  // namespace platform
