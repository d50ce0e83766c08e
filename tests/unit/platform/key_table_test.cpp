// The bytes of each key as terminals send them, read through the key table of each
// terminal type we support, give the PC key strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_parser.h"
#include "platform/keys.h"
#include "platform/terminal/terminfo_keys.h"

namespace {

using platform::keys::extended;
using namespace std::chrono_literals;

struct KeyCase {
    std::string bytes;
    std::string key;
};

std::string show(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) out += c < 32 || c >= 127 ? "\\x" + std::to_string(c) + " " : std::string(1, c);
    return out;
}

const std::vector<KeyCase> kCases = {
    // Plain keys.
    {"a", "a"},
    {"Z", "Z"},
    {"\r", "\r"},
    {"\n", "\n"},  // Ctrl+J is character 10, as on the PC: typed like any control character
    {"\x7f", "\b"},
    {"\b", "\b"},
    {"\t", "\t"},
    {"\x1b[Z", extended(15)},
    {"\x13", "\x13"},
    {"\x11", "\x11"},
    // UTF-8 typed characters to CP437, and one CP437 lacks.
    {"\xc3\xa9", "\x82"},
    {"\xc3\x9f", "\xe1"},
    {"\xce\xb2", "\xe1"},
    {"\xc2\xb5", "\xe6"},
    {"\xce\xbc", "\xe6"},
    {"\xc3\x84", "\x8e"},
    {"\xe2\x82\xac", extended(0)},
    // Function keys, SS3 and CSI forms, with Shift, Ctrl and Alt.
    {"\x1bOP", extended(59)},
    {"\x1bOQ", extended(60)},
    {"\x1bOR", extended(61)},
    {"\x1bOS", extended(62)},
    {"\x1b[11~", extended(59)},
    {"\x1b[15~", extended(63)},
    {"\x1b[17~", extended(64)},
    {"\x1b[21~", extended(68)},
    {"\x1b[23~", extended(133)},
    {"\x1b[24~", extended(134)},
    {"\x1b[1;2P", extended(84)},
    {"\x1b[21;2~", extended(93)},
    {"\x1b[1;5P", extended(94)},
    {"\x1b[21;5~", extended(103)},
    {"\x1b[1;3P", extended(104)},
    {"\x1b[21;3~", extended(113)},
    {"\x1b[15;2~", extended(88)},
    {"\x1b[1;5S", extended(97)},
    // Cursor keys in CSI and SS3 forms.
    {"\x1b[H", extended(71)},
    {"\x1bOH", extended(71)},
    {"\x1b[1~", extended(71)},
    {"\x1b[A", extended(72)},
    {"\x1bOA", extended(72)},
    {"\x1b[5~", extended(73)},
    {"\x1b[D", extended(75)},
    {"\x1bOD", extended(75)},
    {"\x1b[C", extended(77)},
    {"\x1bOC", extended(77)},
    {"\x1b[F", extended(79)},
    {"\x1bOF", extended(79)},
    {"\x1b[4~", extended(79)},
    {"\x1b[B", extended(80)},
    {"\x1bOB", extended(80)},
    {"\x1b[6~", extended(81)},
    {"\x1b[2~", extended(82)},
    {"\x1b[3~", extended(83)},
    // Ctrl with cursor keys.
    {"\x1b[1;5D", extended(115)},
    {"\x1b[1;5C", extended(116)},
    {"\x1b[1;5H", extended(119)},
    {"\x1b[1;5F", extended(117)},
    {"\x1b[5;5~", extended(132)},
    {"\x1b[6;5~", extended(118)},
    // Alt with letters (either case) and digits.
    {"\x1b"
     "a",
     extended(30)},
    {"\x1bQ", extended(16)},
    {"\x1bq", extended(16)},
    {"\x1bm", extended(50)},
    {"\x1bg", extended(34)},
    {"\x1b[", extended(26)},
    {"\x1b"
     "1",
     extended(120)},
    {"\x1b"
     "9",
     extended(128)},
    {"\x1b"
     "0",
     extended(129)},
    // Unknown sequences are one key each.
    {"\x1b[1;9D", extended(0)},
    {"\x1b[201~", extended(0)},
    {"\x1b[99x", extended(0)},
    {"\x1bO5Z", extended(0)},
    {"\x1b\xc3\xa4", extended(0)},
};

class KeyTableUnderTerm : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyTableUnderTerm, EveryKeyGivesItsPcKeyString) {
    platform::KeyTable table = platform::keyTableForTerminalType(GetParam());
    ASSERT_FALSE(table.empty()) << "no terminfo entry for " << GetParam();
    auto start = platform::InputClock::time_point{};
    for (const auto& c : kCases) {
        platform::KeyParser parser(table, {}, 25ms);
        parser.feed(c.bytes, start);
        auto input = parser.next(start + 25ms);
        EXPECT_EQ(input, (platform::Input{platform::Input::Kind::kKey, c.key})) << "bytes " << show(c.bytes);
        EXPECT_EQ(parser.next(start + 25ms), std::nullopt) << "one key only for " << show(c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyTableUnderTerm,
                         ::testing::Values("tmux-256color", "screen-256color", "xterm-256color", "xterm"));

TEST(KeyTable, TerminalSequencesAreFoundByCapabilityName) {
    // rxvt sends Ctrl+Left and Shift+Left in forms of its own, which only its terminfo entry
    // (kLFT5, kLFT) names.
    platform::KeyTable table = platform::keyTableForTerminalType("rxvt");
    if (table.empty()) GTEST_SKIP() << "no rxvt terminfo entry";
    EXPECT_EQ(table.find("\x1bOd"), extended(115));
    EXPECT_EQ(table.find("\x1b[d"), extended(75));
}

TEST(KeyTable, UnknownTerminalTypeGivesNoTable) {
    EXPECT_TRUE(platform::keyTableForTerminalType("no-such-terminal-type").empty());
}

}  // namespace
