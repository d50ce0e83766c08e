// The colours the stand-in main menu program takes from the configuration file.
#include <gtest/gtest.h>

#include "support.h"
#include "menufiles/palette.h"
#include "tarvo/menu_files.h"

namespace {

using namespace testing_support;

TEST(StandInColors, ColourNumbersSelectThePaletteColours) {
    struct Case {
        const char* typed;
        int color;
    };
    // Reading stops at the first character that cannot belong to the number, so "7x" gives 7 and
    // "5." gives 5, while ".5" has no digit before the point and gives -1. Black is a valid result
    // of 0 (typed as 8), so a caller must test for -1 and not for zero.
    const Case cases[] = {
        {"1", 1}, {"7", 7}, {"8", 0}, {"9", 9}, {"10", 12}, {"11", 13}, {"12", 14}, {"13", 15},
        {" 5", 5}, {"05", 5}, {"5.", 5}, {"7x", 7}, {"+3", 3},
        {"", -1}, {"0", -1}, {"14", -1}, {"-3", -1}, {"x", -1}, {".5", -1}, {"  ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(menufiles::paletteColor(c.typed), c.color) << "[" << c.typed << "]";
}

// Reads the colours from a configuration file whose lines 2 to 7 are `colors`.
tarvo::MenuColors colorsFrom(Fixture& f, const std::vector<std::string>& colors) {
    std::string bytes = "\"C:\\MENU\"\r\n";
    bytes += quotedLines(colors);
    f.directory.write("mencfig.ctr", bytes);
    // The 1 is the colour a box falls back to; the monochrome check below passes 2 and expects 2
    // for its boxes.
    return tarvo::readMenuColors(f.files, 1, false);
}

// Comparing role by role makes a failure name the field as well as the case.
void expectColors(const tarvo::MenuColors& actual, const tarvo::MenuColors& expected, const std::string& what) {
    EXPECT_EQ(actual.text, expected.text) << what;
    EXPECT_EQ(actual.innerBox, expected.innerBox) << what;
    EXPECT_EQ(actual.titles, expected.titles) << what;
    EXPECT_EQ(actual.outerBox, expected.outerBox) << what;
    EXPECT_EQ(actual.background, expected.background) << what;
}

TEST(StandInColors, EachRoleFallsBackWhenItsValueIsMissingOrWouldNotShow) {
    Fixture f;
    expectColors(tarvo::readMenuColors(f.files, 1, false), {7, 1, 6, 1, 0}, "no file");
    EXPECT_FALSE(f.directory.exists("mencfig.ctr")) << "the file is not created";
    expectColors(colorsFrom(f, {"", "x", "14", "3", "0", "99"}), {7, 1, 6, 1, 0}, "no colour numbers");
    expectColors(colorsFrom(f, {"2", "4"}), {2, 4, 6, 1, 0}, "a short file");
    // Background 10 is PC 12, shown as 4: red text and a red box would vanish on it.
    expectColors(colorsFrom(f, {"4", "4", "6", "3", "4", "10"}), {7, 1, 6, 4, 4}, "red on red");
    // The border stands on black: black (8) there falls back, on a blue background too.
    expectColors(colorsFrom(f, {"7", "8", "8", "3", "8", "1"}), {7, 0, 0, 1, 1}, "black");
    // Text 7 vanishes on background 7, and its fallback is 7 as well, so the last resort is black,
    // 0.
    expectColors(colorsFrom(f, {"7", "1", "6", "3", "2", "7"}), {0, 1, 6, 2, 7}, "white on white");
    // The file from the step before is still in place, with its background of 7. A result of 0
    // there shows that the flag overrides a file that could be read.
    expectColors(tarvo::readMenuColors(f.files, 2, true), {7, 2, 6, 2, 0}, "monochrome ignores the file");
}

// After the title and a second value, descriptions and passwords alternate, so description k is
// value 2 + 2k, counted from 0: "Alpha" is value 2 and "Charlie" value 6. The empty description
// between them must keep its place and not let "Charlie" move up.
TEST(StandInMainMenuFile, ReadsTheTitleAndTheDescriptionsNotThePasswords) {
    Fixture f;
    std::string bytes = "\"Title\"\r\n\"\"\r\n\"Alpha\"\r\n\"\xC2\xC3\xC4\x81\x81\"\r\n\"\"\r\n\"\"\r\n\"Charlie\"\r\n\"pw\"\r\n";
    f.directory.write("main", bytes);
    const tarvo::MainMenu menu = tarvo::readMainMenu(f.files);
    EXPECT_EQ(menu.title, "Title");
    EXPECT_EQ(menu.descriptions[0], "Alpha");
    EXPECT_EQ(menu.descriptions[1], "");
    EXPECT_EQ(menu.descriptions[2], "Charlie");
    for (size_t k = 3; k < 26; ++k) EXPECT_EQ(menu.descriptions[k], "") << k;
}

}  // namespace
