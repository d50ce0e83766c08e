// The one way to the machine: the text screen, the keyboard, the bell, the video mode and
// the start of another program. The real terminal and the scripted test console implement it.
#pragma once

#include <string>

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
    // Sounds the bell; the screen is not changed.
    virtual void beep() = 0;
    // Ends this program and runs `path` in its place. Returns only when that cannot be done,
    // with the system's reason.
    virtual std::string startProgram(const std::string& path) = 0;
    // The video mode in effect at start: 7 for a monochrome display, else 3.
    virtual int videoMode() const = 0;

private:
    TextScreen screen_;
};

}  // namespace platform
