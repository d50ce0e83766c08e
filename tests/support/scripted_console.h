// A console for tests: keys come from a queue the test fills, and the screen, the cursor,
// the beeps and the program starts are recorded for the test to read.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

// Thrown by startProgram when the test lets the start succeed: control never comes back.
struct ProgramReplaced {
    std::string path;
};

// Thrown when a test's script has run dry too many times, so a loop that never ends fails.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("scripted console: no more keys") {}
};

class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(int videoMode = 3) : videoMode_(videoMode) {}

    // Queues keys: each element is one key string.
    void queue(const std::vector<Key>& keys);
    // Queues each character of `text` as one key.
    void type(const std::string& text);
    // Whether startProgram succeeds (throws ProgramReplaced) or fails (returns).
    void setProgramStartSucceeds(bool succeeds) { startSucceeds_ = succeeds; }

    void present() override;
    // The next queued key; Escape once the queue is empty (a few times, then ScriptExhausted).
    Key readKey() override;
    void beep() override { ++beeps_; beepsAtKey_.push_back(keysRead_); }
    // Records the start; when it fails, the reason is "No such file or directory".
    std::string startProgram(const std::string& path) override;
    int videoMode() const override { return videoMode_; }

    int beeps() const { return beeps_; }
    // For each beep, how many keys had been read when it sounded.
    const std::vector<int>& beepsAtKey() const { return beepsAtKey_; }
    int keysRead() const { return keysRead_; }
    bool queueEmpty() const { return keys_.empty(); }
    const std::vector<std::string>& programStarts() const { return starts_; }
    // What the user saw at the last present while page 0 was displayed.
    const CellGrid& visible() const { return visible_; }
    int presents() const { return presents_; }
    // A copy of page 0 at each readKey, so a test can look at the screens on the way.
    const std::vector<CellGrid>& screensAtKeys() const { return screensAtKeys_; }
    void recordScreensAtKeys(bool on) { recordScreens_ = on; }
    // A copy of what the user saw at each present, for screens that show only for a moment.
    const std::vector<CellGrid>& presentedScreens() const { return presentedScreens_; }
    void recordPresentedScreens(bool on) { recordPresents_ = on; }

private:
    std::deque<Key> keys_;
    int videoMode_;
    bool startSucceeds_ = false;
    int beeps_ = 0;
    int keysRead_ = 0;
    int dryReads_ = 0;
    int presents_ = 0;
    bool recordScreens_ = false;
    bool recordPresents_ = false;
    std::vector<int> beepsAtKey_;
    std::vector<std::string> starts_;
    std::vector<CellGrid> screensAtKeys_;
    std::vector<CellGrid> presentedScreens_;
    CellGrid visible_{};
};

}  // namespace platform
