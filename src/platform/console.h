// The one way to the machine: the text screen, the keyboard, the bell, the video mode and
// the start of another program, and the clock. The real terminal and the scripted test
// console implement it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/process_start.h"
#include "platform/text_screen.h"

namespace platform {

// A key string: one character, or character 0 followed by a PC scan code.
using Key = std::string;

class Console {
public:
    virtual ~Console() = default;

    // Page 0 and the current colour and cursor; every drawing goes here.
    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }

    // Makes what page 0 holds visible now, if page 0 is displayed; held back while page 1 is.
    virtual void present() = 0;
    // Waits (blocking, no CPU) for one keystroke and returns its key string. Presents first.
    virtual Key readKey() = 0;
    // Like readKey, but gives up after `timeout`: nothing then.
    virtual std::optional<Key> readKeyFor(std::chrono::milliseconds timeout) = 0;
    // The wall clock.
    virtual std::chrono::system_clock::time_point now() const = 0;
    // The monotonic clock, which no setting of the date or time moves: for how long nothing
    // has happened.
    virtual std::chrono::steady_clock::time_point steadyNow() const { return std::chrono::steady_clock::now(); }
    // Sounds the bell; the screen is not changed.
    virtual void beep() = 0;
    // Ends this program and runs `path` in its place. Returns only when that cannot be done,
    // with the system's reason.
    virtual std::string startProgram(const std::string& path) = 0;
    // Runs `program` as a job of its own, owning the terminal in the modes found at start,
    // and waits for it. When it stops (Ctrl+Z inside it) the terminal is taken back and
    // `resumeStopped` asked, on this console, whether it goes on (true) or is ended. Once it
    // has ended the terminal is taken back, keys typed meanwhile are dropped, and the next
    // present draws the whole screen at the terminal's size.
    virtual ProgramEnd runProgram(const ProgramToStart& program, const std::function<bool()>& resumeStopped) = 0;
    // Shows the terminal as the last program run left it (its normal screen, where that
    // program's output stands) until a key, which does nothing else; then this program's
    // screen again, drawn whole.
    virtual void showProgramOutput() = 0;
    // The video mode in effect at start: 7 for a monochrome display, else 3.
    virtual int videoMode() const = 0;

    // Whether Ctrl+C and Ctrl+Z are read as keys (their control characters) rather than
    // ending or suspending the program. When they are, the keyboard's signals (SIGINT,
    // SIGQUIT, SIGTSTP) neither end nor suspend it either, whether another process sends
    // them or the terminal does once a program has turned its signal keys back on.
    virtual void setSignalKeysAreKeys(bool on) { signalKeysAreKeys_ = on; }
    bool signalKeysAreKeys() const { return signalKeysAreKeys_; }

private:
    TextScreen screen_;
    bool signalKeysAreKeys_ = false;
};

}  // namespace platform
