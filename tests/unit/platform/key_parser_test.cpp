// The key parser's timing: a lone Escape after its delay, a sequence split by a slow link,
// the tail of a sequence whose Escape was already given up on, and characters cut short.
#include "platform/key_parser.h"
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using namespace std::chrono_literals;
using platform::keys::extended;

// The tests hand the parser each time explicitly, as an offset from this one, so none of them
// sleeps or depends on the machine's speed.
const auto t0 = platform::InputClock::time_point{} + 1h;

// Every lookup answers with an empty string, so the keys recognised here are those the table knows
// without help from a terminal description.
platform::KeyTable table() {
    return platform::buildKeyTable([](const std::string&) { return std::string(); });
}

// The default charset, which the tests below feed with UTF-8.
platform::KeyParser parser(std::chrono::milliseconds delay = 25ms) { return platform::KeyParser(table(), {}, delay); }

platform::Input key(std::string k) { return {platform::Input::Kind::kKey, std::move(k)}; }

// Every key the parser gives up to `until`.
std::vector<std::string> keysUntil(platform::KeyParser& p, platform::InputClock::time_point until) {
    // The kind of input is dropped, so a signal or a protocol reply would show up as an empty
    // string in the list.
    std::vector<std::string> keys;
    while (auto input = p.next(until)) keys.push_back(input->key);
    return keys;
}

TEST(EscapeDelay, LoneEscapeComesAtTheDelayAndNotBefore) {
    for (auto delay : {25ms, 100ms, 0ms}) {
        auto p = parser(delay);
        p.feed("\x1b", t0);
        // With no delay there is no moment before the deadline to test: the Escape is due at t0
        // itself.
        if (delay > 0ms) {
            EXPECT_EQ(p.next(t0 + delay - 1ms), std::nullopt) << delay.count();
            EXPECT_EQ(p.deadline(), t0 + delay);
        }
        EXPECT_EQ(p.next(t0 + delay), key(platform::keys::kEscape)) << delay.count();
        EXPECT_EQ(p.deadline(), std::nullopt);
    }
}

TEST(EscapeDelay, TakenFromEscdelayWhenSetElseTwentyFiveMilliseconds) {
    // The whole value has to be a number that is not negative; "10ms" falls back to 25 instead of
    // being read as 10.
    EXPECT_EQ(platform::escapeDelayFrom(nullptr), 25ms);
    EXPECT_EQ(platform::escapeDelayFrom(""), 25ms);
    EXPECT_EQ(platform::escapeDelayFrom("100"), 100ms);
    EXPECT_EQ(platform::escapeDelayFrom("0"), 0ms);
    EXPECT_EQ(platform::escapeDelayFrom("abc"), 25ms);
    EXPECT_EQ(platform::escapeDelayFrom("-5"), 25ms);
    EXPECT_EQ(platform::escapeDelayFrom("10ms"), 25ms);
}

TEST(EscapeDelay, SequenceSplitWithinTheDelayIsOneKey) {
    auto p = parser();
    p.feed("\x1b", t0);
    p.feed("[1;", t0 + 24ms);
    // At 40 ms the Escape is 40 ms old but the last byte only 16, so the wait lasts until 49 ms
    // and the bytes at 48 ms still complete the key.
    EXPECT_EQ(p.next(t0 + 40ms), std::nullopt);  // the wait runs from the last byte
    p.feed("5D", t0 + 48ms);
    EXPECT_EQ(keysUntil(p, t0 + 48ms), std::vector<std::string>{extended(115)});
}

TEST(EscapeDelay, EscapeThenKeyAfterTheDelayAreTwoKeys) {
    auto p = parser();
    p.feed("\x1b", t0);
    EXPECT_EQ(p.next(t0 + 25ms), key(platform::keys::kEscape));
    p.feed("x", t0 + 30ms);
    EXPECT_EQ(keysUntil(p, t0 + 30ms), std::vector<std::string>{"x"});
}

TEST(EscapeDelay, TwoEscapesInOneReadAreTwoEscapeKeys) {
    auto p = parser();
    // The first Escape might begin a longer sequence with the second, so the test reads up to the
    // delay before expecting both.
    p.feed("\x1b\x1b", t0);
    EXPECT_EQ(keysUntil(p, t0 + 25ms), (std::vector<std::string>{"\x1b", "\x1b"}));
}

TEST(SplitSequenceTail, DroppedWithinTheWindowTypedAtIt) {
    struct Case {
        std::string head, tail;
        std::chrono::milliseconds after;
        std::vector<std::string> keys;  // after the Escape (or the key of the head)
    };
    // The time in each case counts from the feeding of the head, not from the moment it was given
    // up on: the window ends exactly at 150 ms.
    const std::vector<Case> cases = {
        {"\x1b", "[1;5D", 149ms, {}},
        {"\x1b", "[1;5D", 150ms, {"[", "1", ";", "5", "D"}},
        {"\x1b", "OA", 149ms, {}},
        {"\x1b", "OA", 150ms, {"O", "A"}},
        {"\x1b[1;", "5D", 149ms, {}},
        {"\x1b[1;", "5D", 150ms, {"5", "D"}},
        // After a lone Escape only [ and O start a tail: other keys are typed.
        {"\x1b", "a", 30ms, {"a"}},
    };
    for (const auto& c : cases) {
        auto p = parser();
        p.feed(c.head, t0);
        // Gives up on the head and takes its key, so the list compared below holds only what the
        // tail produced.
        ASSERT_TRUE(p.next(t0 + 25ms)) << c.head;
        p.feed(c.tail, t0 + c.after);
        EXPECT_EQ(keysUntil(p, t0 + c.after + 25ms), c.keys) << c.tail << " after " << c.after.count();
    }
}

TEST(SplitSequenceTail, TailInPiecesIsDroppedWholeAndTheNextKeyComes) {
    auto p = parser();
    p.feed("\x1b", t0);
    EXPECT_EQ(p.next(t0 + 25ms), key(platform::keys::kEscape));
    // This piece falls inside the window and opens a tail; the rest comes 20 ms later and ends it,
    // and neither piece gives a key.
    p.feed("[1", t0 + 60ms);
    EXPECT_EQ(p.next(t0 + 70ms), std::nullopt);
    p.feed(";5D", t0 + 80ms);
    EXPECT_EQ(p.next(t0 + 80ms), std::nullopt);
    // Long after the tail has ended, a letter is typed as usual.
    p.feed("b", t0 + 300ms);
    EXPECT_EQ(keysUntil(p, t0 + 300ms), std::vector<std::string>{"b"});
}

TEST(SplitSequenceTail, PartialSequenceGivenUpOnIsOneKey) {
    auto p = parser();
    p.feed("\x1b[1;5", t0);
    EXPECT_EQ(p.next(t0 + 24ms), std::nullopt);
    // The bytes held are given up together as one unknown key, not as an Escape followed by typed
    // text.
    EXPECT_EQ(keysUntil(p, t0 + 25ms), std::vector<std::string>{extended(0)});
}

TEST(DropPending, KeysAndSequencesHeldAreForgottenAndLaterBytesReadAfresh) {
    // Three things that may be held: finished keys, a key followed by half a sequence, and a paste
    // without its end.
    for (const std::string& held : {std::string("bcd"), std::string("x\x1b[1;"), std::string("\x1b[200~pas")}) {
        auto p = parser();
        p.feed("a" + held, t0);
        EXPECT_EQ(p.next(t0), key("a"));
        p.dropPending();
        // Looking a full second ahead shows that no Escape delay is still running for what was
        // dropped.
        EXPECT_EQ(keysUntil(p, t0 + 1s), std::vector<std::string>{}) << held;
        EXPECT_EQ(p.deadline(), std::nullopt) << held;
        // The "e" must come as a plain key, neither added to the paste nor taken as the end of the
        // sequence.
        p.feed("e", t0 + 2s);
        EXPECT_EQ(keysUntil(p, t0 + 2s), std::vector<std::string>{"e"}) << held;
    }
}

TEST(Utf8Input, CharacterCutShortOrBrokenIsOneUnknownKey) {
    auto p = parser();
    // A lead byte without its continuation waits as long as an Escape does, since the rest may
    // still be on its way.
    p.feed("\xc3", t0);
    EXPECT_EQ(p.next(t0 + 24ms), std::nullopt);
    EXPECT_EQ(keysUntil(p, t0 + 25ms), std::vector<std::string>{extended(0)});

    // The C3 is broken off by the "a", which is kept as a key of its own; FF can start no
    // character; E0 81 81 is dropped as a whole. The literal is split so that the "a" is not read
    // as part of the hex escape.
    p.feed(
        "\xc3"
        "a\xff\xe0\x81\x81",
        t0 + 1s);  // broken, invalid, over-long
    EXPECT_EQ(keysUntil(p, t0 + 1s + 25ms), (std::vector<std::string>{extended(0), "a", extended(0), extended(0)}));
}

TEST(Utf8Input, EightBitCharsetReadsOneCharacterAByte) {
    platform::InputCharset latin1{false, {}};
    // In Latin-1 a byte equals its code point, so entry b stands for byte 128 + b: E9 is found at
    // index 0x69 and becomes 0x82, the CP437 code of that letter.
    for (int b = 0; b < 128; ++b) latin1.highBytes[b] = static_cast<char32_t>(128 + b);
    platform::KeyParser p(table(), latin1, 25ms);
    p.feed("\xe9\xa4", t0);  // e acute; the currency sign, which CP437 lacks
    // No time has to pass, as a single byte is a complete character here.
    EXPECT_EQ(keysUntil(p, t0), (std::vector<std::string>{"\x82", extended(0)}));
}

TEST(ControlBytes, SignalBytesAreToldFromTypedCharactersOfTheSameCode) {
    using Kind = platform::Input::Kind;
    auto p = parser();
    // The length is given because the string ends in a null byte, which would otherwise be cut
    // off; that byte is read as extended key 3.
    p.feed(std::string("\x03\x1a\x1c\x00", 4), t0);
    // CP437 has these three characters at codes 3, 26 and 28, the same as the control bytes above,
    // so only the kind of input separates a typed heart from an interrupt.
    p.feed("\xe2\x99\xa5\xe2\x86\x92\xe2\x88\x9f", t0);  // a heart, an arrow, a right angle
    std::vector<platform::Input> inputs;
    while (auto input = p.next(t0)) inputs.push_back(*input);
    // Ctrl+\ is no signal: the control character 28, like the typed right angle.
    EXPECT_EQ(inputs, (std::vector<platform::Input>{{Kind::kInterrupt, ""},
                                                    {Kind::kSuspend, ""},
                                                    key("\x1c"),
                                                    key(extended(3)),
                                                    key("\x03"),
                                                    key("\x1a"),
                                                    key("\x1c")}));
}

// Every inputs the parser gives for `bytes` fed at once, up to the Escape delay after.
std::vector<platform::Input> inputsOf(const std::string& bytes) {
    // Reading on to 25 ms also brings out whatever was waiting for the Escape delay, such as a
    // sequence without an end.
    auto p = parser();
    p.feed(bytes, t0);
    std::vector<platform::Input> inputs;
    while (auto input = p.next(t0 + 25ms)) inputs.push_back(*input);
    return inputs;
}

TEST(TerminalSequences, EachCompleteSequenceOrStringIsOneUnitNeverText) {
    const std::string unknown = extended(0);
    struct Case {
        std::string bytes;
        std::vector<std::string> keys;
    };
    // An X10 mouse report is the sequence plus exactly three bytes, so in " !!a" only the "a" is
    // typed, and FF C3 80 is not decoded as UTF-8. A doubled Escape is one unit only when [ or O
    // and a full sequence follow; before an "x" it is an Escape and then Alt+X.
    const std::vector<Case> cases = {
        {"\x1b]11;rgb:0000/0000/0000\x07x", {unknown, "x"}},       // OSC reply ended by BEL
        {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\x", {unknown, "x"}},     // ... by ST
        {"\x1bP1$r0m\x1b\\", {unknown}},                           // DCS
        {"\x1b_Gi=1;OK\x1b\\", {unknown}},                         // APC
        {"\x1b^private\x1b\\\x1bXstart\x07", {unknown, unknown}},  // PM, SOS
        {"\x1b]2;title\x1b[A", {unknown, extended(72)}},           // an ESC that is no ST ends it
        {"\x1b\x1b[A", {unknown}},                                 // Alt+Up as ESC ESC [ A
        {"\x1b\x1bOAx", {unknown, "x"}},
        {"\x1b\x1bx", {"\x1b", extended(45)}},               // two keys: Escape, Alt+X
        {"\x1b[M !!a", {unknown, "a"}},                      // X10 mouse report
        {"\x1b[M\xff\xc3\x80", {unknown}},                   // ... of any bytes
        {"\x1b[<0;10;5M\x1b[<0;10;5m", {unknown, unknown}},  // SGR mouse
        {"\x1b[I\x1b[O", {unknown, unknown}},                // focus reports
        {"\x1b]", {extended(27)}},                           // Alt+] alone
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        for (const auto& input : inputsOf(c.bytes)) keys.push_back(input.key);
        EXPECT_EQ(keys, c.keys) << ::testing::PrintToString(c.bytes);
    }
}

TEST(TerminalSequences, StringSplitAcrossReadsWithinTheDelayIsOneUnit) {
    auto p = parser();
    // Each gap is 20 ms, under the delay of 25, though the whole string takes 60.
    p.feed("\x1b]11;rgb:00", t0);
    EXPECT_EQ(p.next(t0 + 20ms), std::nullopt);
    p.feed("00/0000/0000", t0 + 20ms);
    // Even the terminator is split: this Escape inside the string must wait for its backslash and
    // must not come out as a key.
    p.feed("\x1b", t0 + 40ms);
    EXPECT_EQ(p.next(t0 + 60ms), std::nullopt);
    p.feed("\\", t0 + 60ms);
    EXPECT_EQ(keysUntil(p, t0 + 60ms), std::vector<std::string>{extended(0)});
}

TEST(KeyboardProtocol, ReplyIsNoKeyAndItsKeysAreTheLegacyOnes) {
    using Kind = platform::Input::Kind;
    // Two replies in one read give two inputs, with no text left over between them.
    EXPECT_EQ(inputsOf("\x1b[?0u\x1b[?1u"),
              (std::vector<platform::Input>{{Kind::kKeyboardProtocol, ""}, {Kind::kKeyboardProtocol, ""}}));
    struct Case {
        std::string bytes;
        platform::Input input;
    };
    // The second number is 1 plus the modifier bits: Shift 1, Alt 2, Ctrl 4, Super 8, Caps Lock
    // 64. So 69 is 1 + 4 + 64, Ctrl with Caps Lock, and is read as plain Ctrl, while 9 is Super,
    // for which there is no PC key.
    const std::vector<Case> cases = {
        {"\x1b[27u", key("\x1b")},
        {"\x1b[27;1u", key("\x1b")},
        {"\x1b[99;5u", {Kind::kInterrupt, ""}},  // Ctrl+C
        {"\x1b[122;5u", {Kind::kSuspend, ""}},   // Ctrl+Z
        {"\x1b[92;5u", key("\x1c")},             // Ctrl+backslash
        {"\x1b[97;69u", key("\x01")},            // Ctrl+A with Caps Lock on
        {"\x1b[97;3u", key(extended(30))},       // Alt+A
        {"\x1b[97;4u", key(extended(30))},       // Alt+Shift+A
        {"\x1b[49;3u", key(extended(120))},      // Alt+1
        {"\x1b[32;5u", key(extended(3))},        // Ctrl+Space
        {"\x1b[97;9u", key(extended(0))},        // Super+A: no PC key
        {"\x1b[57399u", key(extended(0))},       // a keypad key of the protocol's own
        {"\x1b[P", key(extended(59))},           // F1 in the protocol's form
    };
    // The failure message leaves out the leading Escape, so the terminal prints the sequence
    // instead of acting on it.
    for (const auto& c : cases)
        EXPECT_EQ(inputsOf(c.bytes), std::vector<platform::Input>{c.input}) << c.bytes.substr(1);
}

TEST(BracketedPaste, APasteIsOneKeyHoldingItsCharacters) {
    // Inside a paste a carriage return, a line feed and even a cursor sequence stay text.
    // Characters are turned into CP437, and the euro sign, which it lacks, becomes a null
    // character; the "x" after the end marker is an ordinary key.
    EXPECT_EQ(inputsOf("\x1b[200~h\xc3\xa9llo\r\nw\x1b[Ad\xe2\x82\xac\x1b[201~x"),
              (std::vector<platform::Input>{key(platform::keys::kPaste + "h\x82llo\r\nw\x1b[Ad" + '\0'), key("x")}));
    // Ten thousand characters still make one key, neither cut nor divided.
    std::string large(10000, 'z');
    EXPECT_EQ(inputsOf("\x1b[200~" + large + "\x1b[201~"),
              std::vector<platform::Input>{key(platform::keys::kPaste + large)});
    // An empty paste is reported too, as the bare prefix.
    EXPECT_EQ(inputsOf("\x1b[200~\x1b[201~"), std::vector<platform::Input>{key(platform::keys::kPaste)});
}

TEST(BracketedPaste, APasteWhoseEndNeverComesIsTakenAfterTheWait) {
    auto p = parser();
    p.feed("\x1b[200~abc", t0);
    EXPECT_EQ(p.next(t0 + platform::KeyParser::kPasteWait - 1ms), std::nullopt);
    // An open paste has its own, separate wait, and the deadline follows that one and not the 25
    // ms of the Escape delay.
    EXPECT_EQ(p.deadline(), t0 + platform::KeyParser::kPasteWait);
    EXPECT_EQ(p.next(t0 + platform::KeyParser::kPasteWait), key(platform::keys::kPaste + "abc"));
}

}  // namespace

// A control sequence longer than the parser holds is one unknown key and its rest is dropped,
// wherever the bytes were cut on the way: none of it is typed.
TEST(OverlongSequence, IsOneUnknownKeyHoweverItArrives) {
    const std::string sequence = "\x1b[" + std::string(40, '6') + "~";
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{32}, std::size_t{36}}) {
        auto p = parser();
        std::vector<std::string> keys;
        for (std::string_view piece :
             {std::string_view(sequence).substr(0, cut), std::string_view(sequence).substr(cut)}) {
            p.feed(piece, t0);
            for (auto& k : keysUntil(p, t0)) keys.push_back(k);
        }
        p.feed("a", t0);
        for (auto& k : keysUntil(p, t0)) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{platform::keys::kUnknown, "a"})) << cut;
    }
}
