// An opt-in trace for whoever debugs: off unless the environment variable MENUMAINT_TRACE
// names a file, and then one line per event appended to it (the time, the process, the
// function and what happened): key bytes read and the keys they make, each frame's size, the
// files read and saved, a program's start, stops and end. Off, it costs a test of one value.
//
// The trace is the one place every layer writes to, as a log is, so its file lives in this
// file's own state rather than in a context passed down to the key parser and the savers.
#pragma once

#include <string>
#include <string_view>

namespace platform::trace {

inline constexpr const char* kVariable = "MENUMAINT_TRACE";

// Opens the file the environment names for appending (created with mode 0600), once at
// start; the first line names `program`. Nothing when the variable is unset or empty, or the
// file cannot be opened.
void openFromEnvironment(std::string_view program);

// Whether a trace is being written.
bool on();

// Appends one line: "HH:MM:SS.uuuuuu PID function: text".
void write(const char* function, std::string_view text);

// Writes the line that `text()` makes, only when the trace is on: a trace that is off builds
// no text.
template <typename Text>
void note(const char* function, Text&& text) {
    if (on()) write(function, text());
}

// Bytes as a reader can tell them apart: printable ASCII as it is, the rest as \xNN.
std::string escaped(std::string_view bytes);

// While one with `hide` set lives, the terminal's bytes and keys are traced by their length
// only, so a password being typed is never written out.
class HiddenKeys {
public:
    explicit HiddenKeys(bool hide);
    ~HiddenKeys();
    HiddenKeys(const HiddenKeys&) = delete;
    HiddenKeys& operator=(const HiddenKeys&) = delete;

private:
    bool before_;
};

// The bytes or key for the trace: escaped, or their length while keys are hidden.
std::string keyText(std::string_view bytes);

}  // namespace platform::trace
