// Reading values back: files the program wrote, and files edited by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufiles/data_file.h"

namespace {

using Values = std::vector<std::string>;

// Reads until the reader reports the end. The number of values is therefore part of each
// comparison, and an extra empty value at the end of a file would fail it.
Values readAll(const std::string& bytes) {
    menufiles::ValueReader reader(bytes);
    Values values;
    std::string value;
    while (reader.readValue(value)) values.push_back(value);
    return values;
}

// `what` is printed when a case fails, so each rule can be found by its description.
struct HandEdited {
    const char* what;
    std::string bytes;
    Values values;
};

// Commas and line ends close a value and do not open a new one at the end of the file. In
// ",a\r\n\r\n   \r\n\"x\"" the comma closes an empty value, then come "a", an empty value for the
// empty line, another for the line of blanks, and "x". Blanks with no line end after them, as in "
// \t ", give no value at all.
const HandEdited kHandEdited[] = {
    {"quoted lines", "\"a\"\r\n\"\"\r\n\" \"\r\n", {"a", "", " "}},
    {"unquoted value: leading blanks skipped, trailing removed", "  Word  Processing  \r\n", {"Word  Processing"}},
    {"a comma splits an unquoted line", "Games, Chess\r\n\"x\"\r\n", {"Games", "Chess", "x"}},
    {"a comma after the closing quote ends the value", "\"a\",\"b\"\r\n", {"a", "b"}},
    {"a comma inside quotes belongs to the value", "\"a, b\"\r\n", {"a, b"}},
    {"empty unquoted values", ",a\r\n\r\n   \r\n\"x\"", {"", "a", "", "", "x"}},
    {"tabs and blanks before a value", "\t \"a\"\r\n\t b\r\n", {"a", "b"}},
    {"a tab inside or at the end of an unquoted value is kept", "a\tb\t\r\n", {"a\tb\t"}},
    {"CR without LF ends a value", "a\rb\r\"c\"\rd", {"a", "b", "c", "d"}},
    {"LF alone after a quoted value", "\"a\"\n\"b\"\n", {"a", "b"}},
    {"an LF alone ends an unquoted value as CR LF does", "ab\ncd\r\n", {"ab", "cd"}},
    {"a main written on Unix, one value a line",
     "My Menu\n\nEditors\n\nGames\n",
     {"My Menu", "", "Editors", "", "Games"}},
    {"an LF inside quotes belongs to the value", "\"a\nb\"\n\"c\"", {"a\nb", "c"}},
    {"byte 26 ends the file", "\"a\"\r\n\x1a\"b\"\r\n", {"a"}},
    {"byte 26 inside quotes ends value and file", "\"ab\x1a cd\"\r\n\"e\"\r\n", {"ab"}},
    {"byte 26 inside an unquoted value",
     "ab\x1a"
     "cd\r\n",
     {"ab"}},
    {"no final CR LF, quoted", "\"a\"\r\n\"b\"", {"a", "b"}},
    {"no final CR LF, unquoted with trailing blanks", "\"a\"\r\nb  ", {"a", "b"}},
    {"a line end inside quotes belongs to the value", "\"one\r\ntwo\"\r\n\"x\"", {"one\r\ntwo", "x"}},
    {"end of file inside quotes ends the value", "\"a\"\r\n\"abc", {"a", "abc"}},
    {"blanks after the closing quote are skipped", "\"a\"   \r\n\"b\"", {"a", "b"}},
    {"text after the closing quote starts the next value", "\"a\"b c \r\n\"d\"", {"a", "b c", "d"}},
    {"a quote inside an unquoted value is kept", "say \"hi\"\r\n", {"say \"hi\""}},
    {"only byte 26", "\x1a", {}},
    {"nothing at all", "", {}},
    {"only blanks and tabs", "  \t ", {}},
    {"blank lines written on Unix are empty values", "  \t\n\n ", {"", ""}},
    {"bytes above 127 are kept", "\"\xC2\xC3\xC4\x81\x81\"\r\n\xB0\xDB\r\n", {"\xC2\xC3\xC4\x81\x81", "\xB0\xDB"}},
};

TEST(ReadValue, HandEditedFilesReadByTheRules) {
    for (const HandEdited& file : kHandEdited) EXPECT_EQ(readAll(file.bytes), file.values) << file.what;
}

// A file written on Unix reads exactly as its CR LF form, empty lines and blanks included.
TEST(ReadValue, LineFeedsAloneReadAsCrLf) {
    // None of these contains a CR, so the conversion below cannot produce a doubled one.
    const std::string unixFiles[] = {
        "My Menu\n\nEditors\n\nGames\n", "\"a\"\n\n\"b\"\n", "  x  \n  \n,\n", "\n\n\n", "a,\"b\" \nc",
    };
    for (const std::string& file : unixFiles) {
        std::string crLf;
        // Turns each LF into CR LF and copies every other character, so the two texts differ in
        // their line ends only.
        for (char c : file) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // Compares two readings with each other and not with a fixed list. The table above already
        // settles what such values are.
        EXPECT_EQ(readAll(file), readAll(crLf)) << ::testing::PrintToString(file);
    }
}

// An unquoted value is searched for its end a stretch at a time: values that end just before,
// at and past a stretch's edge, or far past it, by each of the bytes that can end one.
TEST(ReadValue, LongUnquotedValuesEndWhereTheirLineOrCommaDoes) {
    // 255, 256 and 257 lie around 256, 511 and 512 reach the next multiple, and 700 lies well past
    // both.
    for (std::size_t length : {255u, 256u, 257u, 511u, 512u, 700u}) {
        const std::string value(length, 'v');
        // CR LF has to count as one end. If each of its bytes ended a value, an empty one would
        // appear between the long value and "next".
        for (const char* end : {",", "\r\n", "\n", "\r"}) {
            EXPECT_EQ(readAll(value + end + "next"), (Values{value, "next"}))
                << length << " bytes, then " << ::testing::PrintToString(std::string(end));
        }
        // With nothing after it, the value is ended by the end of the data and must still be
        // returned, once.
        EXPECT_EQ(readAll(value), Values{value}) << length << " bytes, then the end of the file";
    }
}

// Callers may reuse one string for many reads, so a read that finds nothing must not clear or
// change it.
TEST(ReadValue, ReadPastTheEndLeavesTheValueAsItWas) {
    menufiles::ValueReader reader("\"only\"\r\n");
    std::string value = "before";
    ASSERT_TRUE(reader.readValue(value));
    EXPECT_EQ(value, "only");
    // A new content, so that a failed read that wrote to the string, even the previous value,
    // would be noticed.
    value = "kept";
    EXPECT_FALSE(reader.readValue(value));
    // Asks a second time, since the end must stay the end however often it is asked for.
    EXPECT_FALSE(reader.readValue(value));
    EXPECT_EQ(value, "kept");
    // A reader made without any bytes is at its end from the start.
    menufiles::ValueReader nothing;
    EXPECT_FALSE(nothing.readValue(value));
    EXPECT_EQ(value, "kept");
}

TEST(ValueWriter, QuotedAndRawLinesEndInCrLf) {
    menufiles::ValueWriter out;
    out.writeValue("a,b");
    // An empty value is written as a pair of quotes, not as an empty line.
    out.writeValue("");
    out.writeRawLine("echo off");
    EXPECT_EQ(out.bytes(), "\"a,b\"\r\n\"\"\r\necho off\r\n");
}

TEST(ValueWriter, EveryValueWithoutQuoteOrByte26ReadsBackExactly) {
    // Blanks at either end, commas and line ends would be trimmed or split in an unquoted value,
    // so these depend on the quotes. The value with a NUL is built with its length, 3 + 1 + 4 = 8,
    // because a plain literal would stop at the NUL.
    const Values values = {"",
                           " ",
                           "  lead and trail  ",
                           "a,b,c",
                           "tab\there\t",
                           "line\r\nend",
                           "cr\ronly",
                           "lf\nonly",
                           "\r\n",
                           ",",
                           "\xC2\xC3\xC4\x81\x81",
                           std::string("nul\0byte", 8),
                           "\xFF"};
    menufiles::ValueWriter out;
    for (const std::string& value : values) out.writeValue(value);
    EXPECT_EQ(readAll(out.bytes()), values);
}

TEST(ValueWriter, AQuoteOrByte26LoadedFromAHandEditedFileCannotShiftTheValues) {
    // In an unquoted value the quotes are ordinary characters, so they can get into a loaded value
    // even though a quoted value cannot contain them.
    const Values loaded = readAll("say \"hi\"\r\nnext\r\n");
    ASSERT_EQ(loaded, (Values{"say \"hi\"", "next"}));
    menufiles::ValueWriter out;
    for (const std::string& value : loaded) out.writeValue(value);
    // The literal is split because a hex escape takes every hex digit that follows, and the "b"
    // would become part of it.
    out.writeValue(
        std::string("a\x1a"
                    "b"));
    // The writer turns a quote into an apostrophe and byte 26 into a blank. Written unchanged, the
    // quote before hi would close the value early, and every later value would move to the wrong
    // place.
    EXPECT_EQ(out.bytes(), "\"say 'hi'\"\r\n\"next\"\r\n\"a b\"\r\n");
    EXPECT_EQ(readAll(out.bytes()), (Values{"say 'hi'", "next", "a b"}));
}

}  // namespace
