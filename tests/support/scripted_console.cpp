/*
 * Plays a test's script to the program and records what the program does. Both ways of reading a
 * key go through nextKey, which applies due clock shifts, presents and captures the screen, and
 * only then takes a key. keysRead_ is the position in the script that named screens, clock shifts
 * and beeps refer to.
 */
#include "scripted_console.h"

#include <csignal>

namespace platform {

void ScriptedConsole::queue(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void ScriptedConsole::type(const std::string& text) {
    for (char c : text) keys_.push_back(Key(1, c));
}

void ScriptedConsole::nameScreen(const std::string& name) {
    // With 2 keys read and 3 queued, the name is stored under 5, the value keysRead_ has when the
    // next queued key is asked for.
    namesAtKeys_[keysRead_ + static_cast<int>(keys_.size())] = name;
}

const CellGrid& ScriptedConsole::screenNamed(const std::string& name) const {
    auto found = namedScreens_.find(name);
    if (found == namedScreens_.end()) throw std::out_of_range("scripted console: no key read at screen " + name);
    return found->second;
}

void ScriptedConsole::present() {
    if (screen().displayedPage() != 0) return;
    visible_ = screen().cells();
    ++presents_;
    if (recordPresents_) presentedScreens_.push_back(visible_);
}

Key ScriptedConsole::nextKey() {
    for (const auto& [keys, shift] : wallShifts_) {
        // keysRead_ grows at each call, so a shift is applied only once.
        if (keys == keysRead_) now_ += shift;
    }
    present();
    if (recordScreens_) screensAtKeys_.push_back(screen().cells());
    if (auto named = namesAtKeys_.find(keysRead_); named != namesAtKeys_.end())
        namedScreens_[named->second] = screen().cells();
    // Counted before the throw, so the message gives the number of the missing key.
    ++keysRead_;
    if (keys_.empty()) throw ScriptExhausted(keysRead_);
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

// Timeouts in the queue are skipped without moving the clock, yet each counts as a key read.
Key ScriptedConsole::readKey() {
    Key key = nextKey();
    while (key == kWaitRunsOut) key = nextKey();
    return key;
}

std::optional<Key> ScriptedConsole::readKeyFor(std::chrono::milliseconds timeout) {
    Key key = nextKey();
    if (key != kWaitRunsOut) return key;
    now_ += timeout;
    steadyNow_ += timeout;
    return std::nullopt;
}

ProgramEnd ScriptedConsole::runProgram(const ProgramToStart& program, const std::function<bool()>& resumeStopped) {
    present();
    programsRun_.push_back(program);
    ScriptedRun run;
    if (!runs_.empty()) {
        run = runs_.front();
        runs_.pop_front();
    }
    if (run.stops) {
        resumeAnswers_.push_back(resumeStopped());
        if (!resumeAnswers_.back()) return {ProgramEnd::Kind::kSignaled, SIGTERM, {}};
    }
    return run.end;
}

std::string ScriptedConsole::startProgram(const std::string& path) {
    present();
    starts_.push_back(path);
    if (startSucceeds_) throw ProgramReplaced{path};
    return "No such file or directory";
}

}  // namespace platform
