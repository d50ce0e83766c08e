/*
 * Recognises the terminal's answer to the protocol query and turns CSI u key sequences into legacy
 * bytes. legacyBytes reads the code and the optional modifiers through numberAt, then lets Ctrl,
 * Shift and Alt shape the result. Nothing is kept between calls, and an empty string means there
 * is no legacy form.
 */
#include "platform/keyboard_protocol.h"

#include <array>
#include <charconv>
#include <utility>

namespace platform::keyboard_protocol {

namespace {

constexpr int kShift = 1, kAlt = 2, kCtrl = 4;
constexpr int kLocks = 64 | 128;  // Caps Lock and Num Lock change no key here

// A number at `at`, with the ":..." sub-parameters behind it skipped; -1 when none.
int numberAt(std::string_view text, std::size_t& at) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // A number too large for int fails here too, so it counts as none.
    if (error != std::errc{}) return -1;
    at = static_cast<std::size_t>(end - text.data());
    while (at < text.size() && (text[at] == ':' || (text[at] >= '0' && text[at] <= '9'))) ++at;
    return value;
}

// The control byte of Ctrl with `c`, as a legacy terminal makes it; -1 for none.
int controlByte(int c) {
    static constexpr std::array<std::pair<char, int>, 14> kOthers = {{
        {'@', 0},
        {' ', 0},
        {'2', 0},
        {'[', 27},
        {'3', 27},
        {'\\', 28},
        {'4', 28},
        {']', 29},
        {'5', 29},
        {'^', 30},
        {'6', 30},
        {'_', 31},
        {'7', 31},
        {'?', 127},
    }};
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    for (auto [character, byte] : kOthers)
        if (c == character) return byte;
    return -1;
}

}  // namespace

bool isReply(std::string_view sequence) {
    if (sequence.size() < 5 || sequence.substr(0, 3) != "\x1b[?" || sequence.back() != 'u') return false;
    for (char c : sequence.substr(3, sequence.size() - 4))
        if (c < '0' || c > '9') return false;
    return true;
}

std::string legacyBytes(std::string_view sequence) {
    if (sequence.size() < 4 || sequence.substr(0, 2) != "\x1b[" || sequence.back() != 'u') return {};
    std::size_t at = 2;
    int code = numberAt(sequence, at);
    int modifiers = 1;
    if (at < sequence.size() && sequence[at] == ';') {
        ++at;
        modifiers = numberAt(sequence, at);
    }
    // The last test requires both numbers to end right at the final 'u', so a third parameter is
    // refused.
    if (code < 0 || code > 127 || modifiers < 1 || at != sequence.size() - 1) return {};
    // The parameter is one more than the modifier bits: for code 97, 5 gives held 4 (Ctrl) and
    // byte 1, while 3 gives held 2 (Alt) and ESC 'a'. A lock bit alone changes nothing.
    int held = (modifiers - 1) & ~kLocks;
    if (held & ~(kShift | kAlt | kCtrl)) return {};  // Super, Hyper, Meta: no PC key
    int byte = code;
    // Ctrl goes before Shift, so Ctrl+Shift+a also gives byte 1.
    if (held & kCtrl)
        byte = controlByte(code);
    else if ((held & kShift) && code >= 'a' && code <= 'z')
        byte = code - 'a' + 'A';
    if (byte < 0) return {};
    std::string bytes = (held & kAlt) ? "\x1b" : "";
    bytes += static_cast<char>(byte);
    return bytes;
}

}  // namespace platform::keyboard_protocol
