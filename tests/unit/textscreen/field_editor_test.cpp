// The field editor: what it returns, what it shows, and the keys it refuses.
#include "textscreen/field_editor.h"
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support.h"
#include "textscreen/screen.h"

namespace {

using namespace testing_support;
namespace keys = platform::keys;
using platform::Key;

using textscreen::PageKey;

// One edit of a field at row 10, column 20, drawn beforehand as dots.
struct Edit {
    // The console and program behind the edit stay alive with it, so a test can still read cells,
    // colours, cursor, beeps and leftover keys after the constructor has returned.
    Fixture f;
    textscreen::FieldResult result;
    int length;
    // The whole edit runs inside the constructor, so the script must be queued before editField is
    // called and must itself end the edit, with an ending key or with the typed character that
    // fills the field.
    Edit(int fieldLength, std::vector<Key> script, PageKey pageKey = PageKey::kNone, bool masked = false)
        : length(fieldLength) {
        // This colour is the caller's: ColourLeftBehind expects 7 on 0 to survive when Shift-Tab
        // is the first key.
        textscreen::setColor(f.program, 7, 0);
        // The dots mark positions the editor has not drawn: a dot left in shown() was never
        // touched, while an underscore was written by the editor.
        textscreen::writeAt(f.program, 10, 20, std::string(static_cast<size_t>(length), '.'));
        f.console.queue(script);
        result = textscreen::editField(
            f.program, {.row = 10, .column = 20, .length = length, .masked = masked, .pageKey = pageKey});
    }
    // Row 10 and column 20 here and in cell() must stay equal to those given to writeAt and
    // editField; position counts from 0 at the field's first column.
    std::string shown() const { return textAt(f.console.screen().cells(), 10, 20, length); }
    const platform::Cell& cell(int position) const { return f.console.screen().at(10, 20 + position); }
};

// Gives one key per character, then the keys in `then`. With `then` empty the edit ends only if
// the text fills the field, as "xyz" does in a field of 3.
std::vector<Key> typed(const std::string& text, std::vector<Key> then) {
    std::vector<Key> script;
    for (char c : text) script.push_back(Key(1, c));
    script.insert(script.end(), then.begin(), then.end());
    return script;
}

struct Case {
    const char* name;
    int length;
    std::vector<Key> script;
    // Text is compared in bytes and shown in screen positions, and the two can differ: an extended
    // key takes two bytes in text but one position, drawn as its zero byte. Such strings are built
    // with an explicit length because a plain literal would stop at the zero.
    std::string text;
    Key key;
    std::string shown;
};

TEST(FieldEditor, ReturnsTheTypedTextAndTheEndingKey) {
    const Key bs = keys::kBackspace;
    // Backspace blanks the current position and steps back, but the character it lands on stays in
    // the text until the next key. After "abc", one backspace and Enter still give "abc", a second
    // backspace gives "ab", and a "d" in its place overwrites the c. With "ab" and three
    // backspaces, positions 2, 1 and 0 are blanked in turn; Enter on an empty text fills nothing
    // further, hence "___..".
    const std::vector<Case> cases = {
        {"enter at once", 5, {keys::kEnter}, "", keys::kEnter, "....."},
        {"abc enter", 5, typed("abc", {keys::kEnter}), "abc", keys::kEnter, "abc__"},
        {"backspace keeps the last character", 5, typed("abc", {bs, keys::kEnter}), "abc", keys::kEnter, "abc__"},
        {"two backspaces", 5, typed("abc", {bs, bs, keys::kEnter}), "ab", keys::kEnter, "ab___"},
        {"backspace then overwrite", 5, typed("abc", {bs, "d", keys::kEnter}), "abd", keys::kEnter, "abd__"},
        {"backspace at the start", 5, {bs, keys::kEnter}, "", keys::kEnter, "_...."},
        {"erase everything", 5, typed("ab", {bs, bs, bs, keys::kEnter}), "", keys::kEnter, "___.."},
        {"full field ends the edit", 3, typed("xyz", {}), "xyz", "z", "xyz"},
        {"one position", 1, {"q"}, "q", "q", "q"},
        {"shift tab returns nothing", 5, typed("abc", {keys::kShiftTab}), "", keys::kShiftTab, "abc.."},
        {"escape", 5, typed("ab", {keys::kEscape}), "ab", keys::kEscape, "ab___"},
        {"up", 5, typed("ab", {keys::kUp}), "ab", keys::kUp, "ab___"},
        {"down", 5, typed("ab", {keys::kDown}), "ab", keys::kDown, "ab___"},
        {"blank alone is the erase mark", 5, {" ", keys::kEnter}, " ", keys::kEnter, " ____"},
        {"alt letter fills one position with two characters",
         2,
         {keys::extended(30), "b"},
         std::string("\0\x1e"
                     "b",
                     3),
         "b",
         std::string("\0b", 2)},
        {"ctrl left is typed",
         3,
         {keys::extended(115), keys::kEnter},
         keys::extended(115),
         keys::kEnter,
         std::string("\0__", 3)},
        {"control characters are typed", 3, {"\x01", keys::kEnter}, "\x01", keys::kEnter, "\x01__"},
    };
    for (const auto& c : cases) {
        Edit edit(c.length, c.script);
        EXPECT_EQ(edit.result.text, c.text) << c.name;
        EXPECT_EQ(edit.result.key, c.key) << c.name;
        EXPECT_EQ(edit.shown(), c.shown) << c.name;
        // An empty queue shows that the edit did not end before the script's last key.
        EXPECT_TRUE(edit.f.console.queueEmpty()) << c.name;
    }
}

TEST(FieldEditor, KeysThatOnlyBeep) {
    std::vector<Key> refused = {keys::kTab,    keys::kLeft,     keys::kRight,       keys::kHome,       keys::kEnd,
                                keys::kPageUp, keys::kPageDown, keys::kInsert,      keys::kDelete,     keys::kUnknown,
                                "\"",          "\x1a",          keys::extended(34), keys::extended(26)};
    // Function keys 1 to 10 join the 14 keys above, so 24 beeps are expected; no page key is set
    // in this edit.
    for (int n = 1; n <= 10; ++n) refused.push_back(keys::function(n));
    std::vector<Key> script = refused;
    // The "a" landing in the first position shows that the refused keys neither moved the cursor
    // nor ended the edit.
    script.push_back("a");
    script.push_back(keys::kEnter);
    Edit edit(5, script);
    EXPECT_EQ(edit.f.console.beeps(), static_cast<int>(refused.size()));
    EXPECT_EQ(edit.result.text, "a");
    EXPECT_EQ(edit.shown(), "a____");
}

TEST(FieldEditor, PageKeysEndTheFieldOnlyWhenAsked) {
    struct ModeCase {
        PageKey mode;
        Key key;
        bool ends;
    };
    for (const ModeCase& c :
         {ModeCase{PageKey::kF10, keys::kF10, true}, ModeCase{PageKey::kF1, keys::kF1, true},
          ModeCase{PageKey::kF10, keys::kF1, false}, ModeCase{PageKey::kF1, keys::kF10, false},
          ModeCase{PageKey::kNone, keys::kF10, false}, ModeCase{PageKey::kNone, keys::kF1, false}}) {
        // A page key that is not asked for beeps once and the Enter after it ends the edit; one
        // that is asked for ends it first and leaves Enter in the queue, so the queue is not
        // checked here. Either way the rest of the field is filled with underscores.
        Edit edit(5, typed("ab", {c.key, keys::kEnter}), c.mode);
        EXPECT_EQ(edit.result.key, c.ends ? c.key : keys::kEnter) << static_cast<int>(c.mode);
        EXPECT_EQ(edit.f.console.beeps(), c.ends ? 0 : 1) << static_cast<int>(c.mode);
        EXPECT_EQ(edit.shown(), "ab___");
    }
}

TEST(FieldEditor, ColoursOfTypedTextAndFill) {
    Edit edit(5, typed("abc", {keys::kEnter}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(edit.cell(i), (platform::Cell{static_cast<std::uint8_t>("abc"[i]), 14, 0}));
    for (int i = 3; i < 5; ++i) EXPECT_EQ(edit.cell(i), (platform::Cell{'_', 6, 0}));
    const auto& screen = edit.f.console.screen();
    EXPECT_EQ(screen.foreground(), 6);
    // The current background is 8 although the cells just drawn hold 0, so the two are checked
    // separately.
    EXPECT_EQ(screen.background(), 8);
    EXPECT_TRUE(screen.cursor().visible);
    EXPECT_EQ(screen.cursor().firstScanLine, 0);
    EXPECT_EQ(screen.cursor().lastScanLine, 7);
}

TEST(FieldEditor, ColourLeftBehind) {
    struct ColourCase {
        const char* name;
        std::vector<Key> script;
        int foreground, background;
    };
    // The fill leaves foreground 6, and Enter sets it even when no position is filled. Endings
    // without a fill, a full field or Shift-Tab, leave the typing colour 14, which a backspace
    // alone is enough to set.
    const std::vector<ColourCase> cases = {
        {"full field", typed("ab", {}), 14, 8},
        {"shift tab after typing", typed("a", {keys::kShiftTab}), 14, 8},
        {"shift tab after backspace", {keys::kBackspace, keys::kShiftTab}, 14, 8},
        {"shift tab at once keeps the caller's colour", {keys::kShiftTab}, 7, 0},
        {"enter at once", {keys::kEnter}, 6, 8},
    };
    for (const auto& c : cases) {
        Edit edit(2, c.script);
        EXPECT_EQ(edit.f.console.screen().foreground(), c.foreground) << c.name;
        EXPECT_EQ(edit.f.console.screen().background(), c.background) << c.name;
    }
}

TEST(FieldEditor, MaskedFieldShowsAsterisksAndRefusesWhatThePasswordFormCannotCarry) {
    // The three keys after "a" are refused with a beep each, though an unmasked field takes the
    // first two as text. "b" and "c" then follow directly, so a refused key uses up no position.
    Edit edit(5, {"a", "\x01", keys::extended(30), "\x80", "b", "c", keys::kEnter}, PageKey::kNone, true);
    EXPECT_EQ(edit.shown(), "***__");
    EXPECT_EQ(edit.result.text, "abc");
    EXPECT_EQ(edit.f.console.beeps(), 3);
}

// A paste reaches the editor as one key: the prefix with the whole text behind it.
Key paste(const std::string& text) { return keys::kPaste + text; }

TEST(FieldEditorPaste, GoesIntoThisFieldOnlyCutToItsLengthAndNeverEndsIt) {
    struct PasteCase {
        const char* name;
        int length;
        bool masked;
        std::vector<Key> script;
        std::string text;
        Key key;
        std::string shown;
        // Counted per paste, not per character: 9995 characters cut off, or three refused ones,
        // give a single beep. Line ends are dropped without one.
        int beeps;
    };
    const std::string tenThousand(10000, 'p');
    // Typing the last character ends a field, but pasting it does not. "abcd" pasted into 3
    // positions keeps "abc" and waits on the last one, where a typed "z" replaces the c and ends
    // the edit with "abz". An empty paste draws nothing, so the dots remain.
    const std::vector<PasteCase> cases = {
        {"fits", 8, false, {paste("abc"), keys::kEnter}, "abc", keys::kEnter, "abc_____", 0},
        {"cut to the field", 5, false, {paste(tenThousand), keys::kEnter}, "ppppp", keys::kEnter, "ppppp", 1},
        {"line ends neither end nor move",
         8,
         false,
         {paste("ab\r\ncd\r\n"), keys::kEnter},
         "abcd",
         keys::kEnter,
         "abcd____",
         0},
        {"after typing, then typing on",
         8,
         false,
         {"x", paste("yz"), "w", keys::kEnter},
         "xyzw",
         keys::kEnter,
         "xyzw____",
         0},
        {"a full field waits on its last position", 3, false, {paste("abcd"), "z"}, "abz", "z", "abz", 1},
        {"refused characters left out",
         8,
         false,
         {paste(std::string("a\"b\x1a") + '\0' + 'c'), keys::kEnter},
         "abc",
         keys::kEnter,
         "abc_____",
         1},
        {"masked: printable ASCII only",
         8,
         true,
         {paste("ab\x82"
                "c"),
          keys::kEnter},
         "abc",
         keys::kEnter,
         "***_____",
         1},
        {"an empty paste", 4, false, {paste(""), keys::kEnter}, "", keys::kEnter, "....", 0},
    };
    for (const auto& c : cases) {
        Edit e(c.length, c.script, PageKey::kNone, c.masked);
        EXPECT_EQ(e.result.text, c.text) << c.name;
        EXPECT_EQ(e.result.key, c.key) << c.name;
        EXPECT_EQ(e.shown(), c.shown) << c.name;
        EXPECT_EQ(e.f.console.beeps(), c.beeps) << c.name;
        EXPECT_TRUE(e.f.console.queueEmpty()) << c.name;
    }
}

}  // namespace
