// A console for tests: keys come from a queue the test fills, and the screen, the cursor,
// the beeps and the program starts are recorded for the test to read. Its clock stands still
// but for the waits that run out.
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace platform {

// Thrown by startProgram when the test lets the start succeed: control never comes back.
struct ProgramReplaced {
    std::string path;
};

// Thrown when the program waits for a key the test's script does not hold: a test that
// forgets a key, or a loop that never ends, fails there instead of going on with a made-up
// Escape.
struct ScriptExhausted : std::runtime_error {
    explicit ScriptExhausted(int keysRead)
        : std::runtime_error("scripted console: the script ran out of keys at key " + std::to_string(keysRead)) {}
};

// How a program run on the scripted console goes: whether it stops first (the console then
// asks whether to resume it), and how it ends when resumed or not stopped.
struct ScriptedRun {
    bool stops = false;
    ProgramEnd end;
};

// A queued key that is no key: a timed wait runs out (and the clock moves on by its time).
inline const Key kWaitRunsOut = "";

class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(int videoMode = 3) : videoMode_(videoMode) {}

    // Queues keys: each element is one key string.
    void queue(const std::vector<Key>& keys);
    // Names the screen at which the first of `keys` is read (see nameScreen), then queues them.
    void queueAt(const std::string& screenName, const std::vector<Key>& keys) {
        nameScreen(screenName);
        queue(keys);
    }
    // Queues each character of `text` as one key.
    void type(const std::string& text);
    // Whether startProgram succeeds (throws ProgramReplaced) or fails (returns).
    void setProgramStartSucceeds(bool succeeds) { startSucceeds_ = succeeds; }

    // Queues how the next programs run; a run not queued exits with status 0.
    void queueRun(const ScriptedRun& run) { runs_.push_back(run); }
    void setNow(std::chrono::system_clock::time_point now) { now_ = now; }
    // Sets the wall clock on by `shift` (back when negative) once `keys` keys have been read,
    // as a user setting the time while the program waits; the monotonic clock stays.
    void shiftWallClockAfter(int keys, std::chrono::seconds shift) { wallShifts_.push_back({keys, shift}); }

    void present() override;
    // The next queued key; ScriptExhausted once the queue is empty.
    Key readKey() override;
    // The next queued key, or nothing when that is kWaitRunsOut.
    std::optional<Key> readKeyFor(std::chrono::milliseconds timeout) override;
    std::chrono::system_clock::time_point now() const override { return now_; }
    // Moves on with the wall clock as waits run out, but not when a test sets the wall clock.
    std::chrono::steady_clock::time_point steadyNow() const override { return steadyNow_; }
    // Records the program; a run that stops asks `resumeStopped`, and one not resumed ends
    // by SIGTERM.
    ProgramEnd runProgram(const ProgramToStart& program, const std::function<bool()>& resumeStopped) override;
    void beep() override {
        ++beeps_;
        beepsAtKey_.push_back(keysRead_);
    }
    // Records the start; when it fails, the reason is "No such file or directory".
    std::string startProgram(const std::string& path) override;
    // Records the call and reads the key that ends it.
    void showProgramOutput() override {
        ++outputShows_;
        nextKey();
    }
    int videoMode() const override { return videoMode_; }

    int beeps() const { return beeps_; }
    int outputShows() const { return outputShows_; }
    // For each beep, how many keys had been read when it sounded.
    const std::vector<int>& beepsAtKey() const { return beepsAtKey_; }
    int keysRead() const { return keysRead_; }
    bool queueEmpty() const { return keys_.empty(); }
    const std::vector<std::string>& programStarts() const { return starts_; }
    const std::vector<ProgramToStart>& programsRun() const { return programsRun_; }
    // For each run that stopped, whether it was resumed.
    const std::vector<bool>& resumeAnswers() const { return resumeAnswers_; }
    // What the user saw at the last present while page 0 was displayed.
    const CellGrid& visible() const { return visible_; }
    int presents() const { return presents_; }
    // A copy of page 0 at each readKey, so a test can look at the screens on the way.
    const std::vector<CellGrid>& screensAtKeys() const { return screensAtKeys_; }
    void recordScreensAtKeys(bool on) { recordScreens_ = on; }
    // Names the screen that page 0 holds when the program reads the key queued next, so that
    // a test looks at it by name instead of counting keys.
    void nameScreen(const std::string& name);
    // The screen so named; throws std::out_of_range when the program never read that key.
    const CellGrid& screenNamed(const std::string& name) const;
    // A copy of what the user saw at each present, for screens that show only for a moment.
    const std::vector<CellGrid>& presentedScreens() const { return presentedScreens_; }
    void recordPresentedScreens(bool on) { recordPresents_ = on; }

private:
    Key nextKey();

    std::deque<Key> keys_;
    std::vector<std::pair<int, std::chrono::seconds>> wallShifts_;
    std::deque<ScriptedRun> runs_;
    std::vector<ProgramToStart> programsRun_;
    std::vector<bool> resumeAnswers_;
    // 2 March 2026, 09:15:30 UTC, a Monday.
    std::chrono::system_clock::time_point now_{std::chrono::seconds(1772442930)};
    std::chrono::steady_clock::time_point steadyNow_{std::chrono::hours(1)};
    int videoMode_;
    bool startSucceeds_ = false;
    int beeps_ = 0;
    int outputShows_ = 0;
    int keysRead_ = 0;
    int presents_ = 0;
    bool recordScreens_ = false;
    bool recordPresents_ = false;
    std::vector<int> beepsAtKey_;
    std::vector<std::string> starts_;
    std::vector<CellGrid> screensAtKeys_;
    std::map<int, std::string> namesAtKeys_;  // the number of keys read before the named one
    std::map<std::string, CellGrid> namedScreens_;
    std::vector<CellGrid> presentedScreens_;
    CellGrid visible_{};
};

}  // namespace platform
