// Turns the bytes a terminal sends into PC key strings: escape sequences through a key
// table, UTF-8 (or the locale's 8-bit characters) into CP437, and a lone Escape told from
// the start of a sequence by the time that passes before the next byte. Every complete
// control sequence or string the terminal sends (CSI, SS3, OSC, DCS, APC, PM, SOS, a mouse
// report) is one unit: a key when the table knows it, else one unknown key, never text.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_table.h"

namespace platform {

using InputClock = std::chrono::steady_clock;

// How bytes of 128 and up are read: as UTF-8, or one character a byte in an 8-bit charset.
struct InputCharset {
    bool utf8 = true;
    std::array<char32_t, 128> highBytes{};  // characters of bytes 128 to 255; 0 for none
};

// The wait for a lone Escape: ESCDELAY (milliseconds) when the user set it, else 25 ms.
std::chrono::milliseconds escapeDelayFrom(const char* escdelay);

// What the terminal sent: a keystroke (a paste among them), one of the bytes that raw mode
// delivers in place of a signal (Ctrl+C and Ctrl+Z), or the terminal's answer to the
// keyboard protocol's query. A typed character whose CP437 code is 3 or 26 (a heart, an
// arrow) is a keystroke like any other; Ctrl+\ (byte 28) is an ordinary control key.
struct Input {
    enum class Kind { kKey, kInterrupt, kSuspend, kKeyboardProtocol };
    Kind kind = Kind::kKey;
    std::string key;  // the key string of a keystroke
    bool operator==(const Input&) const = default;
};

class KeyParser {
public:
    // After an Escape delivered alone, a sequence's tail arriving within this time (a slow
    // link split the sequence) is dropped instead of being typed.
    static constexpr std::chrono::milliseconds kTailWindow{150};
    // A paste whose end mark has not come is taken as it stands once no byte has come for
    // this long (or the Escape delay, if longer).
    static constexpr std::chrono::milliseconds kPasteWait{500};

    KeyParser(KeyTable table, InputCharset charset, std::chrono::milliseconds escapeDelay);

    // Adds bytes that arrived at `arrival`.
    void feed(std::string_view bytes, InputClock::time_point arrival);
    // The next complete input at time `now`, if any.
    std::optional<Input> next(InputClock::time_point now);
    // Forgets every byte held, as the terminal's own queue is flushed: keys read ahead of
    // what they were typed for are not to act on what comes after it.
    void dropPending();
    // When the bytes held (an Escape, a partial sequence) are to be given up waiting for
    // more; nothing when no such wait is running.
    std::optional<InputClock::time_point> deadline() const;

private:
    Input inputFor(std::string_view sequence) const;
    std::string pastedCodes(std::string_view text) const;
    std::chrono::milliseconds waitFor() const;
    std::string take(std::size_t length);
    void startTail(std::string prefix);
    // Drops the rest of a control sequence cut at its longest: parameter and intermediate
    // bytes, and the final byte that ends it; true once it has ended.
    bool skipOverlong();

    KeyTable table_;
    InputCharset charset_;
    std::chrono::milliseconds escapeDelay_;
    std::string pending_;
    InputClock::time_point lastByte_{};
    bool droppingTail_ = false;
    bool skippingOverlong_ = false;  // the rest of an overlong control sequence is to come
    std::string tailPrefix_;
    InputClock::time_point tailStart_{};
};

}  // namespace platform
