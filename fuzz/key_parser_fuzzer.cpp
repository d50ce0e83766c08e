// Fuzz target: the key parser fed whatever a terminal, a paste or another process may send.
// No crash, no hang, no leak; the same stream cut into pieces at any points, all arriving at
// one moment, gives the same inputs as the stream fed whole (only time tells a lone Escape
// from a sequence's start, so the pieces arrive together, within any Escape delay but none);
// and a bracketed paste of any text is one key, with a key typed after it still a key of its
// own.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_parser.h"
#include "platform/keys.h"

namespace {

using namespace std::chrono_literals;
using platform::Input;
using platform::InputClock;
using platform::KeyParser;

const InputClock::time_point kArrival = InputClock::time_point{} + 1h;

void check(bool holds) {
    if (!holds) __builtin_trap();
}

const platform::KeyTable& table() {
    static const platform::KeyTable keys = platform::buildKeyTable([](const std::string&) { return std::string(); });
    return keys;
}

// UTF-8, or bytes 128 to 255 read as the CP437 characters of those codes (an 8-bit locale).
platform::InputCharset charset(bool utf8) {
    platform::InputCharset result;
    result.utf8 = utf8;
    if (!utf8) {
        for (int code = 128; code < 256; ++code) result.highBytes[code - 128] = platform::cp437Glyph(code);
    }
    return result;
}

// Every input ready at `now`. Each one takes bytes, so more inputs than bytes is a loop.
void takeReady(KeyParser& parser, InputClock::time_point now, std::size_t bytes, std::vector<Input>& inputs) {
    while (auto input = parser.next(now)) {
        inputs.push_back(std::move(*input));
        check(inputs.size() <= bytes);
    }
}

// The inputs of `pieces` fed one after another at one moment, then every wait run out.
std::vector<Input> parse(const std::vector<std::string_view>& pieces, const platform::InputCharset& chars,
                         std::chrono::milliseconds delay) {
    KeyParser parser(table(), chars, delay);
    std::vector<Input> inputs;
    std::size_t bytes = 0;
    for (std::string_view piece : pieces) {
        parser.feed(piece, kArrival);
        bytes += piece.size();
        takeReady(parser, kArrival, bytes, inputs);
    }
    // Each wait that runs out gives something up, so there are at most as many as bytes.
    for (std::size_t waits = 0; auto deadline = parser.deadline(); ++waits) {
        check(waits <= bytes && *deadline >= kArrival);
        takeReady(parser, *deadline, bytes, inputs);
    }
    return inputs;
}

// The stream cut where the fuzzer says: each further byte is the length of the next piece.
std::vector<std::string_view> cut(std::string_view stream, FuzzedDataProvider& data) {
    std::vector<std::string_view> pieces;
    while (!stream.empty()) {
        std::size_t length = data.remaining_bytes() > 0 ? data.ConsumeIntegral<uint8_t>() % 16 : stream.size();
        if (length == 0) length = 1;
        length = std::min(length, stream.size());
        pieces.push_back(stream.substr(0, length));
        stream.remove_prefix(length);
    }
    return pieces;
}

bool printableAscii(std::string_view text) {
    for (char c : text) {
        if (c < 32 || c > 126) return false;
    }
    return true;
}

// A paste of `text` (its end mark taken out) followed by a typed "x": the paste is one key
// holding the text, and the "x" comes after it.
void pasteIsOneKey(std::string text, const platform::InputCharset& chars, std::chrono::milliseconds delay) {
    const std::string end = "\x1b[201~";
    for (std::size_t at; (at = text.find(end)) != std::string::npos;) text.erase(at, end.size());
    const std::string stream = "\x1b[200~" + text + end + "x";
    const std::vector<Input> inputs = parse({stream}, chars, delay);
    check(inputs.size() == 2);
    check(inputs[0].kind == Input::Kind::kKey && platform::keys::isPaste(inputs[0].key));
    if (printableAscii(text)) check(inputs[0].key == platform::keys::kPaste + text);
    check(inputs[1] == (Input{Input::Kind::kKey, "x"}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const platform::InputCharset chars = charset(data.ConsumeBool());
    const std::chrono::milliseconds delay{data.PickValueInArray({0, 25, 100})};
    const std::string stream = data.ConsumeRandomLengthString(4096);
    const std::string pasted = data.ConsumeRandomLengthString(4096);

    const std::vector<Input> whole = parse({stream}, chars, delay);
    const std::vector<Input> split = parse(cut(stream, data), chars, delay);
    // With no Escape delay every wait runs out at once, so the end of each piece is a
    // timeout: an Escape or a character cut there is given up on, as it should be.
    if (delay > 0ms) check(split == whole);
    pasteIsOneKey(pasted, chars, delay);
    return 0;
}
