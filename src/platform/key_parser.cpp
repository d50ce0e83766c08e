#include "platform/key_parser.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/cp437.h"
#include "platform/keyboard_protocol.h"
#include "platform/keys.h"

namespace platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestSequence = 32;
constexpr std::size_t kLongestString = 4096;
constexpr std::size_t kLongestPaste = 1 << 20;
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// Where the key at the start of some bytes ends; incomplete while more bytes may follow.
struct Extent {
    bool complete;
    std::size_t length;
};
constexpr Extent kIncomplete{false, 0};

bool inRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The length of a UTF-8 character from its first byte; 0 for a byte that cannot start one.
std::size_t utf8Length(unsigned char lead) {
    if (inRange(lead, 0xC2, 0xDF)) return 2;
    if (inRange(lead, 0xE0, 0xEF)) return 3;
    if (inRange(lead, 0xF0, 0xF4)) return 4;
    return 0;
}

// A UTF-8 character starting at `start`: its length, or up to the byte that breaks it.
Extent scanUtf8(std::string_view bytes, std::size_t start) {
    std::size_t length = utf8Length(static_cast<unsigned char>(bytes[start]));
    if (length == 0) return {true, start + 1};
    for (std::size_t i = start + 1; i < start + length; ++i) {
        if (i >= bytes.size()) return kIncomplete;
        if (!inRange(static_cast<unsigned char>(bytes[i]), 0x80, 0xBF)) return {true, i};
    }
    return {true, start + length};
}

// A control sequence after ESC [ or ESC O: parameter bytes, (for CSI) intermediate bytes,
// then a final byte. The Linux console's ESC [ [ letter counts as one too, and so does an
// X10 mouse report, ESC [ M and three bytes of any value. A byte that cannot belong ends
// the sequence before it.
Extent scanControl(std::string_view bytes, bool csi) {
    std::size_t i = 2;
    if (csi && i < bytes.size() && bytes[i] == '[') return bytes.size() > i + 1 ? Extent{true, i + 2} : kIncomplete;
    if (csi && i < bytes.size() && bytes[i] == 'M') return bytes.size() >= 6 ? Extent{true, 6} : kIncomplete;
    // Past the longest sequence held, the first kLongestSequence bytes are one unit however
    // the bytes arrived; the rest of the sequence is skipped (KeyParser::skipOverlong).
    const std::size_t end = std::min(bytes.size(), kLongestSequence);
    while (i < end && inRange(static_cast<unsigned char>(bytes[i]), 0x30, 0x3F)) ++i;
    while (csi && i < end && inRange(static_cast<unsigned char>(bytes[i]), 0x20, 0x2F)) ++i;
    if (i == kLongestSequence) return {true, i};
    if (i >= bytes.size()) return kIncomplete;
    if (inRange(static_cast<unsigned char>(bytes[i]), 0x40, 0x7E)) return {true, i + 1};
    return {true, i};
}

// Whether ESC followed by `second` starts a string: OSC, DCS, APC, PM or SOS.
bool startsString(char second) {
    return second == ']' || second == 'P' || second == '_' || second == '^' || second == 'X';
}

// A string: up to and including BEL or ST (ESC \); an ESC that starts something else ends
// it before that.
Extent scanString(std::string_view bytes) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (bytes[i] == '\a') return {true, i + 1};
        if (bytes[i] != kEsc) continue;
        if (i + 1 >= bytes.size()) return kIncomplete;
        return {true, bytes[i + 1] == '\\' ? i + 2 : i};
    }
    return bytes.size() >= kLongestString ? Extent{true, bytes.size()} : kIncomplete;
}

// A bracketed paste, from its start mark up to and including its end mark.
Extent scanPaste(std::string_view bytes) {
    std::size_t end = bytes.find(kPasteEnd, kPasteStart.size());
    if (end != std::string_view::npos) return {true, end + kPasteEnd.size()};
    return bytes.size() >= kLongestPaste ? Extent{true, bytes.size()} : kIncomplete;
}

Extent scanEscape(std::string_view bytes, bool utf8);

// ESC ESC: Alt with the key of a sequence (some terminals send Alt+Up so), else the first
// of two Escapes.
Extent scanDoubleEscape(std::string_view bytes, bool utf8) {
    if (bytes.size() < 3) return kIncomplete;
    if (bytes[2] != '[' && bytes[2] != 'O') return {true, 1};
    Extent inner = scanEscape(bytes.substr(1), utf8);
    return inner.complete ? Extent{true, inner.length + 1} : kIncomplete;
}

// The extent of the key that starts with ESC.
Extent scanEscape(std::string_view bytes, bool utf8) {
    if (bytes.size() < 2) return kIncomplete;
    if (bytes.substr(0, kPasteStart.size()) == kPasteStart) return scanPaste(bytes);
    unsigned char second = static_cast<unsigned char>(bytes[1]);
    if (second == static_cast<unsigned char>(kEsc)) return scanDoubleEscape(bytes, utf8);
    if (second == '[') return scanControl(bytes, true);
    if (second == 'O') return scanControl(bytes, false);
    if (startsString(static_cast<char>(second))) return scanString(bytes);
    if (second >= 0x80 && utf8) return scanUtf8(bytes, 1);
    return {true, 2};
}

Extent scan(std::string_view bytes, bool utf8) {
    unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (first == static_cast<unsigned char>(kEsc)) return scanEscape(bytes, utf8);
    if (first >= 0x80 && utf8) return scanUtf8(bytes, 0);
    return {true, 1};
}

// The character of a whole UTF-8 sequence; 0 for one cut short or longer than it needs.
char32_t decodeUtf8(std::string_view bytes) {
    static constexpr std::array<unsigned char, 5> kLeadMask = {0, 0, 0x1F, 0x0F, 0x07};
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t length = utf8Length(static_cast<unsigned char>(bytes[0]));
    if (length != bytes.size()) return 0;
    char32_t value = static_cast<unsigned char>(bytes[0]) & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return value >= kSmallest[length] ? value : 0;
}

// The key of one byte below 128 that does not start a sequence.
std::string plainByteKey(unsigned char byte) {
    switch (byte) {
        case 0: return keys::extended(3);  // Ctrl+@, as the PC reports Ctrl+2
        case 0x7F: return keys::kBackspace;
        default: return std::string(1, static_cast<char>(byte));
    }
}

}  // namespace

std::chrono::milliseconds escapeDelayFrom(const char* escdelay) {
    constexpr std::chrono::milliseconds kDefault{25};
    if (escdelay == nullptr || *escdelay == '\0') return kDefault;
    int value = 0;
    const char* end = escdelay + std::strlen(escdelay);
    auto [stop, error] = std::from_chars(escdelay, end, value);
    if (error != std::errc{} || stop != end || value < 0) return kDefault;
    return std::chrono::milliseconds{value};
}

KeyParser::KeyParser(KeyTable table, InputCharset charset, std::chrono::milliseconds escapeDelay)
    : table_(std::move(table)), charset_(charset), escapeDelay_(escapeDelay) {}

void KeyParser::feed(std::string_view bytes, InputClock::time_point arrival) {
    if (bytes.empty()) return;
    if (pending_.empty() && !tailPrefix_.empty() && arrival - tailStart_ < kTailWindow) {
        // Only bytes that carry on the sequence given up on are its tail: after a lone
        // Escape that is the [ or O that starts one.
        bool continues = tailPrefix_.size() == 1 ? bytes[0] == '[' || bytes[0] == 'O' : [&] {
            Extent extent = scan(tailPrefix_ + bytes[0], charset_.utf8);
            return !extent.complete || extent.length > tailPrefix_.size();
        }();
        if (continues) {
            pending_ = tailPrefix_;
            droppingTail_ = true;
        }
    }
    tailPrefix_.clear();
    pending_ += bytes;
    lastByte_ = arrival;
}

void KeyParser::dropPending() {
    pending_.clear();
    droppingTail_ = false;
    skippingOverlong_ = false;
    tailPrefix_.clear();
}

bool KeyParser::skipOverlong() {
    std::size_t skipped = 0;
    while (skipped < pending_.size() && inRange(static_cast<unsigned char>(pending_[skipped]), 0x20, 0x3F)) ++skipped;
    const bool ended = skipped < pending_.size();
    if (ended && inRange(static_cast<unsigned char>(pending_[skipped]), 0x40, 0x7E)) ++skipped;
    pending_.erase(0, skipped);
    return ended;
}

std::optional<Input> KeyParser::next(InputClock::time_point now) {
    if (skippingOverlong_ && skipOverlong()) skippingOverlong_ = false;
    while (!pending_.empty()) {
        Extent extent = scan(pending_, charset_.utf8);
        if (!extent.complete) {
            if (now - lastByte_ < waitFor()) return std::nullopt;
            bool dropping = droppingTail_;
            droppingTail_ = false;
            // Two Escapes that nothing followed are two Escape keys.
            bool twoEscapes = pending_.size() == 2 && pending_[1] == kEsc;
            std::string partial = take(twoEscapes ? 1 : pending_.size());
            if (partial[0] != kEsc) return Input{Input::Kind::kKey, keys::kUnknown};  // a character cut short
            startTail(partial);
            if (dropping) continue;
            return inputFor(partial);
        }
        std::string sequence = take(extent.length);
        if (sequence.size() == kLongestSequence && sequence[0] == kEsc && (sequence[1] == '[' || sequence[1] == 'O') &&
            inRange(static_cast<unsigned char>(sequence.back()), 0x20, 0x3F)) {
            skippingOverlong_ = !skipOverlong();
        }
        if (droppingTail_) {
            droppingTail_ = false;
            continue;
        }
        return inputFor(sequence);
    }
    return std::nullopt;
}

std::optional<InputClock::time_point> KeyParser::deadline() const {
    if (pending_.empty() || scan(pending_, charset_.utf8).complete) return std::nullopt;
    return lastByte_ + waitFor();
}

std::chrono::milliseconds KeyParser::waitFor() const {
    bool paste = pending_.substr(0, kPasteStart.size()) == kPasteStart;
    return paste ? std::max(escapeDelay_, kPasteWait) : escapeDelay_;
}

Input KeyParser::inputFor(std::string_view sequence) const {
    static constexpr std::array<std::pair<char, Input::Kind>, 2> kSignalBytes = {
        {{'\x03', Input::Kind::kInterrupt}, {'\x1a', Input::Kind::kSuspend}}};
    auto key = [](std::string k) { return Input{Input::Kind::kKey, std::move(k)}; };
    unsigned char first = static_cast<unsigned char>(sequence[0]);
    if (first == static_cast<unsigned char>(kEsc)) {
        if (sequence.size() == 1) return key(keys::kEscape);
        if (sequence.substr(0, kPasteStart.size()) == kPasteStart) {
            std::string_view text = sequence.substr(kPasteStart.size());
            if (text.size() >= kPasteEnd.size() && text.substr(text.size() - kPasteEnd.size()) == kPasteEnd)
                text.remove_suffix(kPasteEnd.size());
            return key(keys::kPaste + pastedCodes(text));
        }
        if (keyboard_protocol::isReply(sequence)) return Input{Input::Kind::kKeyboardProtocol, {}};
        if (std::optional<std::string_view> found = table_.find(sequence)) return key(std::string(*found));
        std::string legacy = keyboard_protocol::legacyBytes(sequence);
        return legacy.empty() ? key(keys::kUnknown) : inputFor(legacy);
    }
    if (first < 0x80) {
        for (auto [byte, kind] : kSignalBytes)
            if (sequence[0] == byte) return Input{kind, {}};
        return key(plainByteKey(first));
    }
    char32_t character = charset_.utf8 ? decodeUtf8(sequence) : charset_.highBytes[first - 0x80];
    auto code = character != 0 ? unicodeToCp437(character) : std::nullopt;
    return key(code ? std::string(1, static_cast<char>(*code)) : keys::kUnknown);
}

// The CP437 codes of pasted text: bytes below 128 as they are (line ends and other
// controls included), each other character as its code, or 0 where code page 437 has none.
std::string KeyParser::pastedCodes(std::string_view text) const {
    std::string codes;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        std::size_t end = i + 1;
        if (byte >= 0x80 && charset_.utf8) {
            Extent extent = scanUtf8(text, i);
            end = extent.complete ? extent.length : text.size();
        }
        std::string_view character = text.substr(i, end - i);
        std::string key = byte < 0x80 ? std::string(character) : inputFor(character).key;
        codes += key.size() == 1 ? key[0] : '\0';
        i = end;
    }
    return codes;
}

std::string KeyParser::take(std::size_t length) {
    std::string taken = pending_.substr(0, length);
    pending_.erase(0, length);
    return taken;
}

void KeyParser::startTail(std::string prefix) {
    tailPrefix_ = std::move(prefix);
    tailStart_ = lastByte_;
}

}  // namespace platform
